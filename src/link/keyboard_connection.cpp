#include "link/keyboard_connection.h"

#include <utility>

#ifdef QUAYLINE_HAVE_X11
#include "link/x11_keyboard_session.h"
#endif

namespace quayline {

Status KeyboardConnection::run(LinkOperation op, const KeyboardRunner::Body& step) {
    // A runner that cannot reach the keyboard tells it under the window's caption.
    failure_title_ = QStringLiteral("Keyboard Transmission");
    return runner_.run(op, [this, &step](KeyboardExchange& exchange) {
        Status done = step(exchange);
        if (!done) failure_title_ = exchange.failure_title();
        return done;
    });
}

// The answer is checked whole before a cell is handed over, so nothing goes
// through the observer: a failed reading brings no cells.
Reception KeyboardConnection::receive(LinkOperation op,
                                      Result<KeyboardExchange::Cells> (KeyboardExchange::*step)()) {
    Reception received;
    received.whole_memory = true;
    received.outcome = run(op, [&received, step](KeyboardExchange& exchange) -> Status {
        Result<KeyboardExchange::Cells> cells = (exchange.*step)();
        if (!cells) return cells.failure();
        received.cells = std::move(cells).value();
        return {};
    });
    return received;
}

Reception KeyboardConnection::load(TransferObserver&) {
    return receive(LinkOperation::Load, &KeyboardExchange::load);
}

// The block is always the whole image; the base keeps what it was sent, and
// the program's copy of the base is not changed by a keyboard save.
Transmission KeyboardConnection::save(const ConfigImage& image, int, TransferObserver& observer) {
    return {0, run(LinkOperation::Save, [&image, &observer](KeyboardExchange& exchange) {
                return exchange.save(image, observer);
            })};
}

Status KeyboardConnection::start_defaults() {
    Reception received = receive(LinkOperation::Defaults, &KeyboardExchange::restore_defaults);
    defaults_ = std::move(received.cells);
    return received.outcome;
}

Reception KeyboardConnection::reload_defaults(TransferObserver&) {
    return {std::exchange(defaults_, {}), {}, true};
}

Result<QString> KeyboardConnection::version(TransferObserver&) {
    QString version;
    const Status done = run(LinkOperation::Version, [&version](KeyboardExchange& exchange) {
        Result<QString> text = exchange.read_version();
        if (!text) return Status(text.failure());
        version = std::move(text).value();
        return Status();
    });
    if (!done) return done.failure();
    return version;
}

Status KeyboardConnection::reset() {
    return run(LinkOperation::Reset, [](KeyboardExchange& exchange) { return exchange.reset(); });
}

FailureNotice KeyboardConnection::failure_notice(LinkOperation) const {
    return {failure_title_, PromptIcon::Information};
}

std::optional<SuccessNotice> KeyboardConnection::success_notice(LinkOperation operation) const {
    return keyboard_success_notice(operation);
}

namespace {

class WindowlessRunner : public KeyboardRunner {
public:
    Status run(LinkOperation, const Body& body) override {
#ifdef QUAYLINE_HAVE_X11
        auto session = X11KeyboardSession::open(QStringLiteral("Quayline keyboard transmission"));
        if (!session) return session.failure();
        X11KeyboardSession& x11 = **session;
        KeyboardExchange exchange(x11.locks(), x11.answer(), x11);
        return body(exchange);
#else
        Q_UNUSED(body);
        return failure(
            QStringLiteral("This build has no keyboard link: it was built without X11."));
#endif
    }
};

}  // namespace

std::unique_ptr<KeyboardRunner> make_windowless_keyboard_runner() {
    return std::make_unique<WindowlessRunner>();
}

}  // namespace quayline
