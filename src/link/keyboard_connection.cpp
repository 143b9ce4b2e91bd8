#include "link/keyboard_connection.h"

#ifdef QUAYLINE_HAVE_X11
#include "link/x11_keyboard_session.h"
#endif

namespace quayline {

Status KeyboardConnection::run(LinkOperation op, Status (KeyboardExchange::*step)()) {
    // A runner that cannot reach the keyboard tells it under the window's caption.
    failure_title_ = QStringLiteral("Keyboard Transmission");
    return runner_.run(op, [this, step](KeyboardExchange& exchange) {
        Status done = (exchange.*step)();
        if (!done) failure_title_ = exchange.failure_title();
        return done;
    });
}

// The exchange keeps the image and its copies itself, as the keyboard
// window's operations do: nothing goes through the observer.
Result<int> KeyboardConnection::load(TransferObserver&) {
    if (Status done = run(LinkOperation::Load, &KeyboardExchange::load); !done)
        return done.failure();
    return state_.cfg_size;
}

Status KeyboardConnection::save(const ConfigImage&, int, TransferObserver&) {
    // The block is always the whole image (`cfg_image` of the state).
    return run(LinkOperation::Save, &KeyboardExchange::save);
}

Status KeyboardConnection::start_defaults() {
    return run(LinkOperation::Defaults, &KeyboardExchange::restore_defaults);
}

Result<int> KeyboardConnection::reload_defaults(TransferObserver&) { return state_.cfg_size; }

Result<QString> KeyboardConnection::version(TransferObserver&) {
    if (Status done = run(LinkOperation::Version, &KeyboardExchange::read_version); !done)
        return done.failure();
    return state_.base_version_text;
}

Status KeyboardConnection::reset() { return run(LinkOperation::Reset, &KeyboardExchange::reset); }

FailureNotice KeyboardConnection::failure_notice(LinkOperation) const {
    return {failure_title_, PromptIcon::Information};
}

namespace {

class WindowlessRunner : public KeyboardRunner {
public:
    WindowlessRunner(AppState& state, Prompt& prompt) : state_(state), prompt_(prompt) {}
    Status run(LinkOperation, const Body& body) override {
#ifdef QUAYLINE_HAVE_X11
        auto session = X11KeyboardSession::open(QStringLiteral("Quayline keyboard transmission"));
        if (!session) return session.failure();
        X11KeyboardSession& x11 = **session;
        KeyboardExchange exchange(state_, prompt_, x11.locks(), x11.answer(), x11);
        return body(exchange);
#else
        Q_UNUSED(body);
        return failure(
            QStringLiteral("This build has no keyboard link: it was built without X11."));
#endif
    }

private:
    AppState& state_;
    Prompt& prompt_;
};

}  // namespace

std::unique_ptr<KeyboardRunner> make_windowless_keyboard_runner(AppState& state, Prompt& prompt) {
    return std::make_unique<WindowlessRunner>(state, prompt);
}

}  // namespace quayline
