#pragma once

#include <QPointer>
#include <QWidget>

namespace quayline {

// Gives the focus back, when the guard ends, to the control that had it when
// the guard began. A window that disables its controls while an operation
// runs, or a message box that takes the focus, would otherwise leave it on
// whatever control Qt moved it to, and the user's next Enter or Space would
// press that one instead of the control the user was on.
class FocusReturn {
public:
    FocusReturn();  // the control that has the focus now
    explicit FocusReturn(QWidget* control);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> control_;
};

// Disables `control`. When it had the focus, the focus moves first to
// `home`, the list or field the control works on, rather than on to the
// next control in the window, which may be another action.
void disable_keeping_focus_near(QWidget* control, QWidget* home);

}  // namespace quayline
