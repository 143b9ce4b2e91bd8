#pragma once

#include <QButtonGroup>
#include <QString>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QWidget;

namespace quayline {

// A captioned frame or panel, and a check box, with the object names tests
// and bindings find them by.
QGroupBox* make_frame(QWidget* parent, const char* name, const QString& caption);
QCheckBox* make_check_box(QWidget* parent, const char* name, const QString& caption);

// An option group bound to a cell: options numbered 0..n-1 whose object
// names are `name` followed by "_" and the number ("op3d_baud_2").
// idClicked reports the user's choice; show() changes no cell.
class OptionGroup : public QButtonGroup {
    Q_OBJECT
public:
    OptionGroup(QWidget* panel, QBoxLayout* layout, const char* name, const QStringList& captions);

    // Checks option `index`, or none at all.
    void show(std::optional<int> index);
    QAbstractButton* option(int index) const { return button(index); }
};

// A frame holding one option group, the options one under the other.
struct OptionFrame {
    QGroupBox* frame;
    OptionGroup* options;
};
OptionFrame make_option_frame(QWidget* parent, const char* frame_name, const QString& caption,
                              const char* option_name, const QStringList& captions);

}  // namespace quayline
