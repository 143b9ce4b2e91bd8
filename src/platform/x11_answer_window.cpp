/*
 * Shows a small window on its own connection to an X server and turns the keys pressed in it into
 * text. open() returns only after the server has mapped the window and the focus has been asked
 * for. The constructor attaches a pump that passes the connection's events to handle(), which
 * emits typed(); take_focus() needs that pump, because it drains the queue at its end.
 */
#include "platform/x11_answer_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11_error_trap.h"
#include "platform/x11_event_pump.h"

namespace quayline {

Result<std::unique_ptr<X11AnswerWindow>> X11AnswerWindow::open(const QString& title,
                                                               const QString& display_name) {
    const QByteArray name = display_name.toLocal8Bit();
    Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display)
        return failure(QStringLiteral("Cannot open the X display \"%1\".")
                           .arg(name.isEmpty() ? qEnvironmentVariable("DISPLAY") : display_name));
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 320, 40, 1,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    const QByteArray caption = title.toUtf8();
    XStoreName(display, window, caption.constData());
    // Selected before mapping: without StructureNotifyMask no MapNotify would arrive and the loop
    // below would never end.
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
    XMapRaised(display, window);
    // Focus can only go to a window that is shown.
    XEvent event;
    do {
        XWindowEvent(display, window, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    auto answer = std::unique_ptr<X11AnswerWindow>(new X11AnswerWindow(display, window));
    answer->take_focus();
    return answer;
}

X11AnswerWindow::X11AnswerWindow(Display* display, unsigned long window)
    : display_(display), window_(window) {
    pump_ = std::make_unique<X11EventPump>(display_, [this](const XEvent& e) { handle(e); });
}

X11AnswerWindow::~X11AnswerWindow() {
    // The pump goes first, since its notifier watches the connection's socket and its handler
    // calls into this object.
    pump_.reset();
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

void X11AnswerWindow::take_focus() {
    // A window manager is asked as its desktop standard says; without one the
    // focus is set directly.
    const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window_;
    request.xclient.message_type = active;
    request.xclient.format = 32;
    request.xclient.data.l[0] = 2;  // from a tool acting for the user
    request.xclient.data.l[1] = CurrentTime;
    // The server refuses the focus for a window that is not viewable, and Xlib's default handler
    // would then end the program. The result of sync() is not used, so a refusal passes silently.
    X11ErrorTrap trap(display_);
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    trap.sync();
    pump_->drain();
}

void X11AnswerWindow::handle(const XEvent& event) {
    if (event.type != KeyPress) return;
    XKeyEvent key = event.xkey;
    char text[16];
    KeySym keysym = 0;
    const int n = XLookupString(&key, text, sizeof text, &keysym, nullptr);
    // Keys that give no characters, such as Shift, leave n at 0 and emit nothing.
    if (n > 0) emit typed(QString::fromLatin1(text, n));
}

}  // namespace quayline
