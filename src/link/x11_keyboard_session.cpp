/*
 * Opens the keyboard locks and then the answer window, hands both to one heap-allocated session,
 * and passes text typed in the window on to the session's answer.
 */
#include "link/x11_keyboard_session.h"

namespace quayline {

Result<std::unique_ptr<X11KeyboardSession>> X11KeyboardSession::open(const QString& title) {
    auto locks = X11KeyboardLocks::open();
    if (!locks) return locks.failure();
    // If this fails, returning destroys the locks object opened above, so no half-built session
    // remains.
    auto window = X11AnswerWindow::open(title);
    if (!window) return window.failure();
    return std::unique_ptr<X11KeyboardSession>(
        new X11KeyboardSession(std::move(*locks), std::move(*window)));
}

X11KeyboardSession::X11KeyboardSession(std::unique_ptr<X11KeyboardLocks> locks,
                                       std::unique_ptr<X11AnswerWindow> window)
    : locks_(std::move(locks)), window_(std::move(window)) {
    QObject::connect(window_.get(), &X11AnswerWindow::typed, &answer_,
                     [this](const QString& text) { answer_.type(text); });
}

}  // namespace quayline
