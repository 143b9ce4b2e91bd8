/*
 * Plays a simulated base on an X server's keyboard: changes of the lock indicators come in, and
 * faked key presses go out. An indicator event goes through the decoder, and each byte it
 * completes is given to the simulator, whose answers are queued with the time they are due. A
 * single-shot timer then types the queue one character at a time. Incoming pauses are measured
 * with the server's time stamps, outgoing ones with a local clock, and the two are not mixed.
 */
#include "app/basesim/keyboard_base.h"

#include <QTextStream>

#include "platform/x11_event_pump.h"

// After the project's headers: Xlib defines macros such as None and Status.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace quayline {

namespace {

// A PC that stays silent this long in the middle of a command or a block has
// given up on it.
constexpr unsigned long kAbandonAfterMs = 2000;

}  // namespace

Result<std::unique_ptr<X11KeyboardBase>> X11KeyboardBase::open(KeyboardBaseSimulator& base,
                                                               int type_ms) {
    int event_base = 0, error_base = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    int reason = 0;
    // A null name means the display in DISPLAY. event_base receives the one event type that all
    // events of the keyboard extension share, which handle() compares with.
    Display* display = XkbOpenDisplay(nullptr, &event_base, &error_base, &major, &minor, &reason);
    if (!display)
        return failure(
            QStringLiteral("cannot open the X display \"%1\" with its keyboard extension")
                .arg(qEnvironmentVariable("DISPLAY")));
    int xtest_event = 0, xtest_error = 0, xtest_major = 0, xtest_minor = 0;
    if (!XTestQueryExtension(display, &xtest_event, &xtest_error, &xtest_major, &xtest_minor)) {
        // No object owns the display yet, so it is closed by hand; from the next step on the
        // destructor does it, also when find_indicators() fails.
        XCloseDisplay(display);
        return failure(QStringLiteral("the X server has no XTEST extension to type with"));
    }
    auto sim =
        std::unique_ptr<X11KeyboardBase>(new X11KeyboardBase(display, event_base, base, type_ms));
    if (!sim->find_indicators())
        return failure(QStringLiteral("the X server's keyboard lacks a lock indicator"));
    return sim;
}

X11KeyboardBase::X11KeyboardBase(Display* display, int event_base, KeyboardBaseSimulator& base,
                                 int type_ms)
    : display_(display), event_base_(event_base), base_(base), type_ms_(type_ms) {
    clock_.start();
    // Each firing handles at most one character, and the timer is started again only while
    // something is queued.
    typist_.setSingleShot(true);
    typist_.setTimerType(Qt::PreciseTimer);
    connect(&typist_, &QTimer::timeout, this, &X11KeyboardBase::type_next);
}

X11KeyboardBase::~X11KeyboardBase() {
    // The pump works on the display, so it has to go before the connection is closed.
    pump_.reset();
    XCloseDisplay(display_);
}

QString X11KeyboardBase::display_name() const {
    return QString::fromLocal8Bit(DisplayString(display_));
}

bool X11KeyboardBase::find_indicators() {
    // Turns an indicator's name into its mask in the state word: index 2 gives 1 << 2 = 4.
    const auto bit = [this](const char* name, unsigned& out) {
        int index = -1;
        const Atom atom = XInternAtom(display_, name, False);
        if (!XkbGetNamedIndicator(display_, atom, &index, nullptr, nullptr, nullptr) || index < 0)
            return false;
        out = 1u << index;
        return true;
    };
    if (!bit("Caps Lock", caps_bit_) || !bit("Num Lock", num_bit_) ||
        !bit("Scroll Lock", scroll_bit_))
        return false;
    // The state at the start is what the first event is compared with; without it, a lock that was
    // already on would look like a change.
    unsigned state = 0;
    XkbGetIndicatorState(display_, XkbUseCoreKbd, &state);
    indicators_ = state;
    XkbSelectEventDetails(display_, XkbUseCoreKbd, XkbIndicatorStateNotify, XkbAllIndicatorsMask,
                          XkbAllIndicatorsMask);
    pump_ = std::make_unique<X11EventPump>(display_, [this](const XEvent& e) { handle(e); });
    // Xlib may have taken events off the connection while waiting for the replies above, and those
    // no longer make the socket readable.
    pump_->drain();
    return true;
}

// Every change of the indicators arrives as its own event, in order, stamped
// with the server's time: the pauses the base measures are the PC's own.
void X11KeyboardBase::handle(const XEvent& event) {
    // The shared type only says that the event is from the keyboard extension; xkb_type tells
    // which kind it is.
    if (event.type != event_base_) return;
    const auto& xkb = reinterpret_cast<const XkbAnyEvent&>(event);
    if (xkb.xkb_type != XkbIndicatorStateNotify) return;
    const auto& notify = reinterpret_cast<const XkbIndicatorNotifyEvent&>(event);
    const auto locks = [this](unsigned state) {
        return LockStates{(state & caps_bit_) != 0, (state & num_bit_) != 0,
                          (state & scroll_bit_) != 0};
    };
    const LockStates before = locks(indicators_);
    const LockStates after = locks(notify.state);
    indicators_ = notify.state;
    // Done before decoding, so the change that follows a long silence already counts towards a new
    // command. With the last byte at 5000, a Caps Lock change at 7001 abandons and one at 7000
    // does not. A last_byte_time_ of 0 means no byte has come yet.
    if (before.caps != after.caps && last_byte_time_ != 0 &&
        notify.time - last_byte_time_ > kAbandonAfterMs)
        base_.abandon();
    const auto byte = decoder_.change(before, after, static_cast<qint64>(notify.time));
    if (!byte) return;
    last_byte_time_ = notify.time;
    for (const Typing& t : base_.receive(*byte))
        pending_.push_back({clock_.elapsed() + t.delay_ms, t.text});
    schedule();
}

// Only the front entry sets the timer, as answers are typed in the order they were queued. A
// running timer is left alone.
void X11KeyboardBase::schedule() {
    if (pending_.empty() || typist_.isActive()) return;
    typist_.start(
        static_cast<int>(std::max<qint64>(0, pending_.front().due_ms - clock_.elapsed())));
}

void X11KeyboardBase::type_next() {
    if (pending_.empty()) return;
    Pending& p = pending_.front();
    if (p.due_ms > clock_.elapsed()) {
        schedule();
        return;
    }
    // An answer may have no text; it is then simply dropped once it is due.
    if (!p.text.isEmpty()) {
        type_char(p.text.front());
        p.text.remove(0, 1);
    }
    if (p.text.isEmpty()) pending_.pop_front();
    // With a pause of 2 ms and a character typed at 100, the next waits until 102 even if it was
    // due at 50.
    if (!pending_.empty()) {
        // The pause between characters keeps their order on the server.
        pending_.front().due_ms = std::max(pending_.front().due_ms, clock_.elapsed() + type_ms_);
        schedule();
    }
}

// Returns false for a character it has no key for; type_next() ignores that and goes on to the
// next one.
bool X11KeyboardBase::type_char(QChar c) {
    KeySym keysym = NoSymbol;
    if (c == QLatin1Char('\r'))
        keysym = XK_Return;
    else if (c == QLatin1Char(' '))
        keysym = XK_space;
    else if (c.isDigit())
        keysym = XK_0 + (c.unicode() - u'0');
    else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        keysym = XK_a + (c.unicode() - u'A');  // its case follows Caps Lock, as on a keyboard
    else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        keysym = XK_a + (c.unicode() - u'a');
    const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display_, keysym);
    if (code == 0) return false;
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    // No reply is waited for here, so without the flush the key events could linger in Xlib's
    // buffer.
    XFlush(display_);
    return true;
}

}  // namespace quayline
