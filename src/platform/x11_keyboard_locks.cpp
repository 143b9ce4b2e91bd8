/*
 * Reads and sets the three keyboard locks over a private X connection. open() refuses a server on
 * which Num Lock has no modifier or Scroll Lock no indicator, so read() and write() can rely on
 * the mask and atom it found. write() sends its requests under an error trap and then empties the
 * event queue, as no event loop serves this connection here.
 */
#include "platform/x11_keyboard_locks.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/x11_error_trap.h"

namespace quayline {

Result<std::unique_ptr<X11KeyboardLocks>> X11KeyboardLocks::open(const QString& display_name) {
    const QByteArray name = display_name.toLocal8Bit();
    if (name.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY"))
        return failure(QStringLiteral(
            "There is no X display: the keyboard link sets the keyboard's lock states through "
            "an X server (an X11 desktop, or XWayland)."));
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int reason = 0;
    Display* display = XkbOpenDisplay(name.isEmpty() ? nullptr : name.constData(), nullptr, nullptr,
                                      &major, &minor, &reason);
    if (!display) {
        const QString shown = name.isEmpty() ? qEnvironmentVariable("DISPLAY") : display_name;
        if (reason == XkbOD_NonXkbServer || reason == XkbOD_BadServerVersion)
            return failure(
                QStringLiteral("The X server %1 has no keyboard extension (XKB).").arg(shown));
        return failure(QStringLiteral("Cannot open the X display \"%1\".").arg(shown));
    }
    // The modifier bit of Num Lock depends on the keymap, so it is looked up; 0 means that no
    // modifier carries it.
    const unsigned num_mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    // Interning creates the atom if need be, so it proves nothing about the indicator; the query
    // below does.
    const Atom scroll = XInternAtom(display, "Scroll Lock", False);
    Bool scroll_on = False;
    if (num_mask == 0 ||
        !XkbGetNamedIndicator(display, scroll, nullptr, &scroll_on, nullptr, nullptr)) {
        XCloseDisplay(display);
        return failure(
            QStringLiteral("The X server's keyboard has no Num Lock or no Scroll Lock indicator."));
    }
    return std::unique_ptr<X11KeyboardLocks>(new X11KeyboardLocks(display, num_mask, scroll));
}

X11KeyboardLocks::~X11KeyboardLocks() { XCloseDisplay(display_); }

std::optional<LockStates> X11KeyboardLocks::read() {
    XkbStateRec state{};
    if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return std::nullopt;
    Bool scroll = False;
    if (!XkbGetNamedIndicator(display_, scroll_atom_, nullptr, &scroll, nullptr, nullptr))
        return std::nullopt;
    // Only locked modifiers count: a modifier that is merely held down does not show in
    // locked_mods.
    return LockStates{(state.locked_mods & LockMask) != 0, (state.locked_mods & num_mask_) != 0,
                      scroll != False};
}

bool X11KeyboardLocks::write(const LockStates& states) {
    X11ErrorTrap trap(display_);
    // Num Lock and Scroll Lock first: the base reads them when Caps Lock
    // changes, and the server handles requests in the order they are sent.
    XkbLockModifiers(display_, XkbUseCoreKbd, num_mask_, states.num ? num_mask_ : 0);
    // The first True asks for the state to change; the False after the state keeps the server from
    // creating an indicator that it lacks.
    XkbSetNamedIndicator(display_, scroll_atom_, True, states.scroll ? True : False, False,
                         nullptr);
    // The mask says which modifiers to touch and the last argument their new state, so passing 0
    // unlocks Caps Lock and leaves Num Lock as just set.
    XkbLockModifiers(display_, XkbUseCoreKbd, LockMask, states.caps ? LockMask : 0);
    // Refusals arrive asynchronously: the result is known only after this round trip, which has to
    // happen while the trap is still in place.
    const bool done = trap.sync();
    // Nothing here asks for events, but Xlib's own keyboard bookkeeping may
    // queue some: they would only pile up.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
    return done;
}

}  // namespace quayline
