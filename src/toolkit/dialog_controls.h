#pragma once

#include <QAbstractSlider>
#include <QButtonGroup>
#include <QString>
#include <QStringList>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;

namespace quayline {

// A captioned frame or panel, and a check box, with the object names tests
// and bindings find them by.
QGroupBox* make_frame(QWidget* parent, const char* name, const QString& caption);
QCheckBox* make_check_box(QWidget* parent, const char* name, const QString& caption);

// A label that shows its text as it is, never as markup; an empty name leaves
// it without one (a caption nobody looks up).
QLabel* make_label(QWidget* parent, const QString& name, const QString& text = QString());
// A sunken panel that shows a value, at least `min_width` pixels wide.
QLabel* make_value_panel(QWidget* parent, const QString& name, int min_width = 0);
// A sunken panel for texts that come from the user's files (a terminal's
// name): exactly `width` pixels wide whatever it shows, a text too long for
// it drawn cut with an ellipsis and given whole in its tool tip. text()
// keeps the whole text.
QLabel* make_elided_panel(QWidget* parent, const QString& name, int width);
// A label for a text the user typed (a sheet's name): it takes the width its
// window gives it and never widens the window; a text too long for it is
// drawn cut with an ellipsis and given whole in its tool tip.
QLabel* make_elided_label(QWidget* parent, const QString& name);
// A drop-down list showing 16 entries at a time.
QComboBox* make_list(QWidget* parent, const QString& name, const QStringList& entries = {});

// A control that keeps its place when hidden, so that nothing around it moves
// and the window keeps its size while parts of it come and go.
void keep_place_when_hidden(QWidget* widget);

// Makes a scroll bar that holds a setting take the focus and answer the arrow
// keys as a Windows scroll bar does: Left and Up step back, Right and Down
// forward, Page Up and Page Down by a page, Home and End to the ends.
void step_with_arrow_keys(QAbstractSlider* bar);

// Makes the options of `group` answer the keyboard as radio buttons do: Tab
// enters the group on its chosen option (the first when none is chosen), and
// the arrow keys move the choice, clicking the option so its effect happens.
void choose_with_arrow_keys(QButtonGroup* group);

// An option group bound to a cell: options numbered 0..n-1 whose object
// names are `name` followed by "_" and the number ("baud_option_2").
// idClicked reports the user's choice, by mouse or arrow keys; show() changes
// no cell.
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
