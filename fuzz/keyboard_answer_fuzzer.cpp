// Random typing from a base in the keyboard line through the five keyboard
// operations: each wait for an answer gets the next piece of the input,
// typed at once. No crash, no sanitizer report, the answer box never holds
// more than the longest answer nor a control character, the user's lock
// states are back after every operation, and what an operation accepts is
// sound: a configuration whose check byte holds, a version of hex pairs.
#include <QCoreApplication>
#include <QList>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "link/keyboard_answer.h"
#include "link/keyboard_exchange.h"
#include "platform/simulated_keyboard_locks.h"

namespace {

using namespace quayline;

// The base types the next piece whenever the exchange turns to the answer
// box, which it does before every wait.
class TypingPanel : public KeyboardPanel {
public:
    TypingPanel(TypedAnswer& answer, QList<QByteArray> pieces)
        : answer_(answer), pieces_(std::move(pieces)) {}
    void set_gauge_range(int, int) override {}
    void set_gauge_value(int) override {}
    void show_gauge(bool) override {}
    void set_label(const QString&) override {}
    void show_label(bool) override {}
    void focus_answer() override {
        if (next_ < pieces_.size()) answer_.type(QString::fromLatin1(pieces_[next_++]));
    }

private:
    TypedAnswer& answer_;
    QList<QByteArray> pieces_;
    qsizetype next_ = 0;
};

struct NoTransfer : TransferObserver {
    void transfer_started() override {}
    void cell_transferred(int) override {}
    void transfer_finished() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The waits run an event loop.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const auto op = static_cast<LinkOperation>(data[0] % 5);
    // Pieces of typing are separated by zero bytes, which a base never types.
    const QList<QByteArray> pieces =
        QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1))
            .split('\0');

    const LockStates user{true, (data[0] & 8) != 0, (data[0] & 16) != 0};
    SimulatedKeyboardLocks locks(user);
    TypedAnswer answer;
    TypingPanel panel(answer, pieces);
    // Nothing comes later than at once; a byte's step never runs out.
    KeyboardTimings timings;
    timings.step_ms = 600000;
    timings.lead_in_ms = timings.ack_ms = timings.silence_ms = timings.stored_ms =
        timings.restart_ms = timings.version_ms = 0;
    KeyboardExchange exchange(locks, answer, panel, timings);

    ConfigImage image;
    for (int k = 0; k < 100; ++k) image.set(k, k);
    NoTransfer observer;
    Status done;
    KeyboardExchange::Cells received;
    QString version;
    const auto keep = [&done](auto result, auto& into) {
        if (result)
            into = std::move(result).value();
        else
            done = result.failure();
    };
    switch (op) {
        case LinkOperation::Load:
            keep(exchange.load(), received);
            break;
        case LinkOperation::Save:
            done = exchange.save(image, observer);
            break;
        case LinkOperation::Defaults:
            keep(exchange.restore_defaults(), received);
            break;
        case LinkOperation::Version:
            keep(exchange.read_version(), version);
            break;
        case LinkOperation::Reset:
            done = exchange.reset();
            break;
    }

    FUZZ_CHECK(locks.states() == user);
    FUZZ_CHECK(answer.text().size() <= kConfigurationAnswerLength);
    for (QChar c : answer.text()) FUZZ_CHECK(c.isPrint());
    if (!done) {
        FUZZ_CHECK(!done.reason().isEmpty() && !exchange.failure_title().isEmpty());
        // A failed reading hands over no cell.
        FUZZ_CHECK(received.empty() && version.isEmpty());
        return 0;
    }
    switch (op) {
        case LinkOperation::Load:
        case LinkOperation::Defaults: {
            FUZZ_CHECK(received.size() == static_cast<std::size_t>(cells::kCellCount));
            // The 257th group is the XOR of the 256 received.
            const QString text = answer.text().toUpper();
            FUZZ_CHECK(text.size() == kConfigurationAnswerLength);
            int sum = 0;
            for (int k = 0; k < cells::kCellCount; ++k) {
                const int value = received[static_cast<std::size_t>(k)];
                FUZZ_CHECK(value == hex_value(text.mid(3 * k, 2)));
                sum ^= value;
            }
            FUZZ_CHECK(sum == hex_value(text.mid(3 * cells::kCellCount, 2)));
            break;
        }
        case LinkOperation::Version:
            FUZZ_CHECK(version.size() <= kVersionAnswerLimit / 2);
            // Upper case a character at a time: no character becomes two.
            for (QChar c : version) FUZZ_CHECK(c == c.toUpper());
            break;
        default:
            break;
    }
    return 0;
}
