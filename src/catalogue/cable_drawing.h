#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <array>

#include "catalogue/cable_index.h"

class QLabel;

namespace quayline {

// The fixed drawing of a cable sheet: the title box, the three connector
// pictures with their pin labels, and the wires of cable_wiring() joining the
// labels; each cable's labels say what its pins carry.
class CableDrawing : public QWidget {
    Q_OBJECT
public:
    explicit CableDrawing(QWidget* parent = nullptr);

    // Window coordinates of the drawing's own strokes.
    static QList<QLineF> wiring_lines();
    static QList<QPointF> joint_marks();
    static QRect title_box();

    QLabel* lbl_cables_name() const { return lbl_cables_name_; }
    QLabel* lbl_cables_terminal() const { return lbl_cables_terminal_; }
    QLabel* lbl_cables_document() const { return lbl_cables_document_; }
    QLabel* pic_cables_keyboard() const { return pic_cables_keyboard_; }
    QLabel* pic_cables_system() const { return pic_cables_system_; }
    QLabel* pic_cables_qrb() const { return pic_cables_qrb_; }
    const std::array<QLabel*, kSidePins>& lbl_keyboard() const { return lbl_keyboard_; }
    const std::array<QLabel*, kSidePins>& lbl_system() const { return lbl_system_; }
    const std::array<QLabel*, kBasePins>& lbl_qrb_port() const { return lbl_qrb_port_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* lbl_cables_name_;
    QLabel* lbl_cables_terminal_;
    QLabel* lbl_cables_document_;
    QLabel* pic_cables_keyboard_;
    QLabel* pic_cables_system_;
    QLabel* pic_cables_qrb_;
    std::array<QLabel*, kSidePins> lbl_keyboard_{};
    std::array<QLabel*, kSidePins> lbl_system_{};
    std::array<QLabel*, kBasePins> lbl_qrb_port_{};
};

}  // namespace quayline
