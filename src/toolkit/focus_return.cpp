#include "toolkit/focus_return.h"

#include <QApplication>

namespace quayline {

FocusReturn::FocusReturn() : FocusReturn(QApplication::focusWidget()) {}

FocusReturn::FocusReturn(QWidget* control) : control_(control) {}

FocusReturn::~FocusReturn() {
    // A control that lost its use meanwhile keeps what its window chose.
    if (control_ && control_->isEnabled() && control_->isVisible())
        control_->setFocus(Qt::OtherFocusReason);
}

void disable_keeping_focus_near(QWidget* control, QWidget* home) {
    if (control->window()->focusWidget() == control && home->isEnabled() && home->isVisible())
        home->setFocus(Qt::OtherFocusReason);
    control->setEnabled(false);
}

}  // namespace quayline
