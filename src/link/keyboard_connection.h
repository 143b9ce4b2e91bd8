#pragma once

#include <functional>
#include <memory>

#include "link/base_connection.h"
#include "link/keyboard_exchange.h"

namespace quayline {

// Where a keyboard-line operation runs: the keyboard window of the program,
// or the answer window of a tool without windows. It reaches the machine's
// keyboard locks and hands `body` an exchange on them.
class KeyboardRunner {
public:
    using Body = std::function<Status(KeyboardExchange&)>;
    virtual ~KeyboardRunner() = default;
    // The body's outcome; a failure of the runner's own when the keyboard
    // line cannot be reached (its notice says so), or Kind::Cancelled when
    // the user called the operation off before anything was sent.
    virtual Status run(LinkOperation op, const Body& body) = 0;
};

// The keyboard line as one of the program's links. It needs no port; each
// operation runs whole through the runner, so a return to defaults does all
// its work in its first half and the second hands over what it received.
class KeyboardConnection : public BaseConnection {
public:
    explicit KeyboardConnection(KeyboardRunner& runner) : runner_(runner) {}

    Status check() override { return {}; }
    Reception load(TransferObserver& observer) override;
    Transmission save(const ConfigImage& image, int cfg_size, TransferObserver& observer) override;
    Status start_defaults() override;
    Reception reload_defaults(TransferObserver& observer) override;
    Result<QString> version(TransferObserver& observer) override;
    Status reset() override;
    FailureNotice failure_notice(LinkOperation operation) const override;
    std::optional<SuccessNotice> success_notice(LinkOperation operation) const override;

private:
    Status run(LinkOperation op, const KeyboardRunner::Body& step);
    Reception receive(LinkOperation op,
                      Result<KeyboardExchange::Cells> (KeyboardExchange::*step)());

    KeyboardRunner& runner_;
    QString failure_title_;             // of the last failure, as the exchange named it
    KeyboardExchange::Cells defaults_;  // what the return to defaults received
};

// The keyboard line of a program without windows (the command-line tool, the
// benchmark): an answer window of its own on the X server takes the focus
// whenever an answer is due. Without X11 every operation fails, saying so.
std::unique_ptr<KeyboardRunner> make_windowless_keyboard_runner();

}  // namespace quayline
