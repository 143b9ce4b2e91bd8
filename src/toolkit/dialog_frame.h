#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace quayline {

// The common frame of the program's dialogs: modal, fixed size, a caption
// and no close box, so OK and Cancel are the ways out. `object_name` is the
// window's design name, by which tests find it.
void prepare_dialog(QDialog* dialog, const char* object_name, const QString& caption);

// Fixes the window at the size its layout asks for, wide enough for its whole
// caption, and places it in the middle of its screen: left = (screen width -
// width) / 2, top likewise. The window keeps that size while parts of it show
// and hide.
void center_on_screen(QWidget* window);

// Places a box or a file dialog, at the size it will show at, in the middle
// of `parent` (of the screen when there is none), so that every box a window
// shows opens at one place however often it is shown. The toolkit's own
// placement would otherwise be left to guesses about the window manager's
// frames, and drifts.
void center_on_parent(QWidget* window, const QWidget* parent);

// A push button with the object name tests and bindings find it by. Enter
// presses it while it has the focus; the dialog's default (OK) otherwise.
QPushButton* make_button(QWidget* parent, const char* name, const QString& caption);

}  // namespace quayline
