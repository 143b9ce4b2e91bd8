#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace quayline {

// The common frame of the program's dialogs: modal, fixed size, a caption
// and no close box, so OK and Cancel are the ways out.
void prepare_dialog(QDialog* dialog, const QString& caption);
// left = (screen width - width) / 2, top likewise.
void center_on_screen(QWidget* window);

// A push button with the object name tests and bindings find it by; Enter
// does not press it unless it is made the default.
QPushButton* make_button(QWidget* parent, const char* name, const QString& caption);

// The hourglass while a dialog prepares or an exchange runs.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};
// The same as a switch, for code that turns it on and off in steps.
void set_busy_pointer(bool on);

}  // namespace quayline
