/*
 * Shared helpers that give dialogs their window frame, centre them, create their buttons and show
 * a wait pointer. The pointer is counted in one file-wide variable, so BusyPointer objects and
 * direct set_busy_pointer calls can nest freely.
 */
#include "dialogs/dialog_frame.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>

namespace quayline {

namespace {
// Number of requests still open; only the steps 0 to 1 and 1 to 0 touch the application's cursor.
int busy_depth = 0;
}

void prepare_dialog(QDialog* dialog, const QString& caption) {
    dialog->setModal(true);
    dialog->setWindowTitle(caption);
    // This replaces the whole flag set, and Qt hides a visible window when its flags change, so
    // call it before showing the dialog.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void center_on_screen(QWidget* window) {
    window->adjustSize();
    window->setFixedSize(window->size());
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // The screen's own origin is added for desktops with several screens: at x 1920, 1280 wide, a
    // 400 wide window goes to 1920 + 440 = 2360.
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

void set_busy_pointer(bool on) {
    if (on) {
        if (busy_depth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busy_depth > 0) {
        // Qt stacks override cursors, so one restore must match one set. An "off" without an
        // earlier "on" is ignored by the test above.
        if (--busy_depth == 0) QApplication::restoreOverrideCursor();
    }
}

BusyPointer::BusyPointer() { set_busy_pointer(true); }
BusyPointer::~BusyPointer() { set_busy_pointer(false); }

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace quayline
