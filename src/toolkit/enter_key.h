#pragma once

#include <functional>

class QDialog;
class QLineEdit;

namespace quayline {

// Enter in `field` runs `action` and goes no further: the window's default
// button does not answer the same key a second time.
void run_on_enter(QLineEdit* field, std::function<void()> action);

// For a window where no button is to be the default: Enter presses the
// button that has the focus and does nothing anywhere else, so that Enter in
// a field or a list never starts an action the user did not choose. Qt would
// otherwise make the first button of the window the default one.
void press_only_the_focused_button_on_enter(QDialog* dialog);

}  // namespace quayline
