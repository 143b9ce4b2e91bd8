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
#include "support/quiet_prompt.h"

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

    AppState state;
    state.cfg_size = 100;
    state.terminal_name = QStringLiteral("before");
    for (int k = 0; k < state.cfg_size; ++k) state.cfg_image.set(k, k);
    const AppState before = state;
    test::QuietPrompt prompt;
    const LockStates user{true, (data[0] & 8) != 0, (data[0] & 16) != 0};
    SimulatedKeyboardLocks locks(user);
    TypedAnswer answer;
    TypingPanel panel(answer, pieces);
    // Nothing comes later than at once; a byte's step never runs out.
    KeyboardTimings timings;
    timings.step_ms = 600000;
    timings.lead_in_ms = timings.ack_ms = timings.silence_ms = timings.stored_ms =
        timings.restart_ms = timings.version_ms = 0;
    KeyboardExchange exchange(state, prompt, locks, answer, panel, timings);

    const Status done = exchange.run(op);

    FUZZ_CHECK(locks.states() == user);
    FUZZ_CHECK(answer.text().size() <= kConfigurationAnswerLength);
    for (QChar c : answer.text()) FUZZ_CHECK(c.isPrint());
    if (!done) {
        FUZZ_CHECK(!done.reason().isEmpty() && !exchange.failure_title().isEmpty());
        // A failed load leaves the user's configuration whole.
        FUZZ_CHECK(state.cfg_size == before.cfg_size);
        FUZZ_CHECK(state.cfg_image == before.cfg_image);
        FUZZ_CHECK(state.cfg_base_copy == before.cfg_base_copy);
        return 0;
    }
    switch (op) {
        case LinkOperation::Load:
        case LinkOperation::Defaults: {
            FUZZ_CHECK(state.cfg_size == cells::kCellCount);
            // The 257th group is the XOR of the 256 cells.
            const QString text = answer.text().toUpper();
            FUZZ_CHECK(text.size() == kConfigurationAnswerLength);
            int sum = 0;
            for (int k = 0; k < cells::kCellCount; ++k) {
                FUZZ_CHECK(!state.cfg_image.is_empty(k));
                FUZZ_CHECK(state.cfg_image.value(k) == hex_value(text.mid(3 * k, 2)));
                sum ^= state.cfg_image.value(k);
            }
            FUZZ_CHECK(sum == hex_value(text.mid(3 * cells::kCellCount, 2)));
            if (op == LinkOperation::Defaults) {
                FUZZ_CHECK(state.cfg_base_copy == state.cfg_image);
                FUZZ_CHECK(state.terminal_name.isEmpty());
            }
            break;
        }
        case LinkOperation::Version:
            FUZZ_CHECK(state.base_version_text.size() <= kVersionAnswerLimit / 2);
            // Upper case a character at a time: no character becomes two.
            for (QChar c : state.base_version_text) FUZZ_CHECK(c == c.toUpper());
            break;
        default:
            break;
    }
    return 0;
}
