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

    QLabel* cable_name_label() const { return cable_name_label_; }
    QLabel* terminal_label() const { return terminal_label_; }
    QLabel* document_label() const { return document_label_; }
    QLabel* keyboard_picture() const { return keyboard_picture_; }
    QLabel* system_picture() const { return system_picture_; }
    QLabel* base_picture() const { return base_picture_; }
    const std::array<QLabel*, kSidePins>& keyboard_pin_labels() const {
        return keyboard_pin_labels_;
    }
    const std::array<QLabel*, kSidePins>& system_pin_labels() const { return system_pin_labels_; }
    const std::array<QLabel*, kBasePins>& base_pin_labels() const { return base_pin_labels_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* cable_name_label_;
    QLabel* terminal_label_;
    QLabel* document_label_;
    QLabel* keyboard_picture_;
    QLabel* system_picture_;
    QLabel* base_picture_;
    std::array<QLabel*, kSidePins> keyboard_pin_labels_{};
    std::array<QLabel*, kSidePins> system_pin_labels_{};
    std::array<QLabel*, kBasePins> base_pin_labels_{};
};

}  // namespace quayline
