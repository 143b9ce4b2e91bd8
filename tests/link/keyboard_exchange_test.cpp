/*
 * Drives a KeyboardExchange against an in-process base joined to it by simulated keyboard locks.
 * The exchange writes lock states, the line turns them into bytes for the base, and what the base
 * types back lands in the TypedAnswer the exchange reads from. The fixture's wrappers then store
 * the results in the state as a caller would, so the tests can check both the bytes sent and the
 * cells changed. Faults come from assigning a new base, rewriting its typing or refusing a lock
 * write. The exchange shows no messages itself, and the lock states must end as they began.
 */
#include "link/keyboard_exchange.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/param_table.h"
#include "link/keyboard_line.h"
#include "support/scripted_prompt.h"

namespace quayline {
namespace {

// These texts are compared whole, line break included, so a change of wording in the program has
// to be made here as well.
const QString kUnable = QStringLiteral(
    "Unable to comunicate with Base Station\rPlease, verify connections and retry again.");
const QString kReceiveError =
    QStringLiteral("Unexpected error while receiving settings.\rPlease, retry again.");
const QString kSendError =
    QStringLiteral("Unexpected error while sending settings.\rPlease, retry again.");
const QString kNotAnswering =
    QStringLiteral("Base Station is not answering\rPlease, verify connections and retry again.");
const QString kVersionError =
    QStringLiteral("Error while receiving version.\rPlease, verify connections and retry again.");

// A missing answer costs under half a second per wait. The limits must stay well above the 20 ms
// delays in quick_base(), or a sound answer would be taken for silence.
KeyboardTimings short_timings() {
    KeyboardTimings t;
    t.ack_ms = 400;
    t.silence_ms = 300;
    t.stored_ms = 400;
    t.restart_ms = 400;
    t.version_ms = 400;
    return t;
}

KeyboardBaseOptions quick_base() {
    KeyboardBaseOptions o;
    o.store_ms = 20;
    o.restart_ms = 20;
    return o;
}

class KeyboardExchangeTest : public ::testing::Test {
protected:
    // The line and the exchange are built on locks, base, answer and panel, so those members must
    // stay declared ahead of them. The parameters let a derived fixture begin with other lock
    // states.
    explicit KeyboardExchangeTest(LockStates start = {true, false, true},
                                  KeyboardBaseOptions options = quick_base())
        : start_(start),
          locks(start),
          base(BaseSimulator::default_memory(), options),
          line(locks, base, [this](const QString& text) { answer.type(text); }),
          exchange(locks, answer, panel, short_timings()) {}

    // The exchange tells nothing; the message its caller shows on success.
    void expect_message(LinkOperation op, const QString& title, const QString& text) {
        EXPECT_TRUE(prompt.events().empty());
        const auto notice = keyboard_success_notice(op);
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->title, title);
        EXPECT_EQ(notice->text, text);
    }
    // What a caller does with the exchange's results: the cells become the
    // image (and, after a return to defaults, the base copy), all in use.
    Status load() { return keep(exchange.load(), false); }
    Status restore_defaults() { return keep(exchange.restore_defaults(), true); }
    Status save() { return exchange.save(state.cfg_image, observer); }
    Status read_version() {
        // Cleared before the read, so a failure leaves an empty version and not the previous one.
        state.base_version_text.clear();
        Result<QString> text = exchange.read_version();
        if (!text) return text.failure();
        state.base_version_text = std::move(text).value();
        return {};
    }
    Status keep(Result<KeyboardExchange::Cells> cells, bool into_base_copy) {
        // A failure returns before the first cell is written, which is what keeps the user's image
        // and size whole.
        if (!cells) return cells.failure();
        EXPECT_EQ(cells->size(), 256u);
        for (int k = 0; k < int(cells->size()); ++k) {
            state.cfg_image.set(k, (*cells)[k]);
            if (into_base_copy) state.cfg_base_copy.set(k, (*cells)[k]);
        }
        state.cfg_size = int(cells->size());
        return {};
    }
    // A failure carries the text and the title of its box, and tells nothing
    // itself.
    void expect_failure(const Status& status, const QString& title, const QString& text) {
        ASSERT_FALSE(status);
        // The title lives in the exchange, not in the status, so it describes the operation that
        // ran last: here the one whose status was just passed in.
        EXPECT_EQ(exchange.failure_title(), title);
        EXPECT_EQ(status.reason(), text);
        EXPECT_TRUE(prompt.messages().empty());
    }
    // Only the answer to `byte` changes.
    void rewrite_answer(std::uint8_t byte, std::function<QString(QString)> change) {
        // The closure is kept by the line and runs after this call has returned, so it holds both
        // arguments by value.
        line.rewrite = [byte, change](std::uint8_t b, std::vector<Typing> typing) {
            if (b == byte)
                for (Typing& t : typing) t.text = change(t.text);
            return typing;
        };
    }

    // Runs after failed exchanges too, so a refused write or a silent base must also leave the
    // locks as they were found.
    void TearDown() override { EXPECT_EQ(locks.states(), start_) << "lock states not restored"; }

    LockStates start_;
    AppState state;
    ScriptedPrompt prompt;
    SimulatedKeyboardLocks locks;
    // Tests assign a new simulator to this object. The line keeps talking to it, but its memory,
    // faults and counters start afresh.
    KeyboardBaseSimulator base;
    TypedAnswer answer;
    test::RecordingPanel panel;
    test::KeyboardLine line;
    KeyboardExchange exchange;
    // Hears when the base has taken a saved block.
    struct : TransferObserver {
        void transfer_started() override {}
        void cell_transferred(int) override {}
        void transfer_finished() override { ++taken; }
        int taken = 0;
    } observer;
};

TEST_F(KeyboardExchangeTest, loadFillsAllCellsFromTheBase) {
    state.cfg_size = 97;
    ASSERT_TRUE(load());
    // The six bytes of MLOAD and its CR, then the 0x05 that asks for the data once the base has
    // acknowledged.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(line.bytes.data()), 7),
              QByteArrayLiteral("MLOAD\r\x05"));
    EXPECT_EQ(state.cfg_size, 256);
    const auto memory = BaseSimulator::default_memory();
    for (int k = 0; k < 256; ++k)
        ASSERT_EQ(state.cfg_image.value(k), k < int(memory.size()) ? memory[k] : 0xFF) << k;
    EXPECT_TRUE(state.cfg_base_copy.is_empty(0)) << "the caller copies, not the load";
    expect_message(LinkOperation::Load, QStringLiteral("Receiving settings"),
                   QStringLiteral("Settings already received."));
    EXPECT_FALSE(panel.gauge_shown);
    // 256 cells and one check byte make 257 groups of three characters, two digits and a blank:
    // 257 * 3 = 771.
    EXPECT_EQ(panel.gauge_max, 771);
}

TEST_F(KeyboardExchangeTest, loadAcceptsLowerCaseDigits) {
    base = KeyboardBaseSimulator({0xAB, 0xCD, 0xEF}, quick_base());
    rewrite_answer(0x05, [](QString t) { return t.toLower(); });
    ASSERT_TRUE(load());
    EXPECT_EQ(state.cfg_image.value(2), 0xEF);
}

TEST_F(KeyboardExchangeTest, badConfigurationAnswersFail) {
    // Group k starts at offset 3 * k. Offset 11 is therefore the blank of group 3, offset 6 the
    // first digit of group 2, and 768 the check after 256 cells. A wrong length counts as no
    // usable answer, wrong content as a receive error.
    const struct {
        const char* what;
        std::function<QString(QString)> change;
        QString text;
    } cases[] = {
        {"770 characters, then silence", [](QString t) { return t.left(770); }, kUnable},
        {"772 characters", [](QString t) { return t + QLatin1Char('0'); }, kUnable},
        {"no blank after group 3", [](QString t) { return t.replace(11, 1, QLatin1Char('0')); },
         kReceiveError},
        {"a letter past F", [](QString t) { return t.replace(6, 1, QLatin1Char('G')); },
         kReceiveError},
        {"check byte off", [](QString t) { return t.replace(768, 2, QStringLiteral("00")); },
         kReceiveError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The user's own configuration, which a failed load must leave whole.
        state = AppState{};
        for (int k = 0; k < 97; ++k) state.cfg_image.set(k, 0x11);
        state.cfg_size = 97;
        const AppState before = state;
        prompt.clear();
        rewrite_answer(0x05, c.change);
        expect_failure(load(), QStringLiteral("Receiving settings"), c.text);
        EXPECT_EQ(state.cfg_size, 97);
        EXPECT_EQ(state.cfg_image, before.cfg_image);
    }
}

TEST_F(KeyboardExchangeTest, loadWithoutAnAnswerFails) {
    base = KeyboardBaseSimulator(BaseSimulator::default_memory(),
                                 {KeyboardBaseFault::NoAnswer, 0, {}, 20, 20});
    expect_failure(load(), QStringLiteral("Receiving settings"), kUnable);
    EXPECT_EQ(line.bytes.size(), 6u) << "no ENQ without an acknowledgement";
}

TEST_F(KeyboardExchangeTest, saveSendsEveryCellAndItsCheck) {
    for (int k = 0; k < 97; ++k) state.cfg_image.set(k, k);
    state.cfg_image.clear(5);
    state.cfg_size = 97;
    const AppState before = state;
    ASSERT_TRUE(save());
    // Six bytes of command, 256 cells and the check, although just 97 cells are in use.
    ASSERT_EQ(line.bytes.size(), 6u + 257u);
    std::uint8_t check = 0;
    // The check is the XOR of the 256 cells alone; the command's bytes are left out.
    for (std::size_t i = 6; i < 6 + 256; ++i) check ^= line.bytes[i];
    EXPECT_EQ(line.bytes.back(), check);
    EXPECT_EQ(line.bytes[6 + 5], 0xFF) << "an empty cell goes out as 0xFF";
    EXPECT_EQ(line.bytes[6 + 200], 0xFF);
    EXPECT_EQ(base.memory()[4], 4);
    EXPECT_EQ(base.memory()[5], 0xFF);
    expect_message(LinkOperation::Save, QStringLiteral("Sending Settings"),
                   QStringLiteral("Settings already sent."));
    EXPECT_EQ(observer.taken, 1) << "the base took the block";
    EXPECT_EQ(panel.labels.back(), QStringLiteral("Updating settings, please wait..."));
    EXPECT_EQ(state.cfg_base_copy, before.cfg_base_copy);
    EXPECT_EQ(state.cfg_size, 97);
}

// Keeps only the first piece of typing of an answer in two pieces: the
// base's first "06" of a save or a return to defaults, then silence.
std::vector<Typing> first_piece_only(std::uint8_t, std::vector<Typing> typing) {
    // Answers in a single piece pass through unchanged, so the rewrite can stay in place for the
    // entire exchange.
    if (typing.size() == 2) typing.pop_back();
    return typing;
}

TEST_F(KeyboardExchangeTest, saveFailuresTellWhatHappened) {
    const struct {
        const char* what;
        KeyboardBaseFault fault;
        std::optional<int> refused_write;
        bool silent_after_ack;
        QString text;
    } cases[] = {
        {"no answer to MSAVE", KeyboardBaseFault::NoAnswer, {}, false, kUnable},
        {"15 to the block", KeyboardBaseFault::RefuseSave, {}, false, kSendError},
        {"a write refused in the block", KeyboardBaseFault::None, 6 * 4 + 1 + 40, false,
         kSendError},
        {"06, then silence", KeyboardBaseFault::None, {}, true, kNotAnswering},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardBaseOptions options = quick_base();
        options.fault = c.fault;
        base = KeyboardBaseSimulator(BaseSimulator::default_memory(), options);
        locks.fail_at.reset();
        // fail_at counts from the first write logged, and the log grows from case to case. Adding
        // its current size places the refusal 65 writes into this save, past the command and
        // inside the block.
        if (c.refused_write) locks.fail_at = int(locks.writes().size()) + *c.refused_write;
        line.rewrite = c.silent_after_ack ? test::KeyboardLine::Rewrite(first_piece_only)
                                          : test::KeyboardLine::Rewrite();
        prompt.clear();
        state.cfg_size = 97;
        expect_failure(save(), QStringLiteral("Sending Settings"), c.text);
        // In the silent case the base did store the block; what got lost is its second 06. The
        // exchange still has to report failure, as it cannot know.
        EXPECT_EQ(base.saves_completed(), c.silent_after_ack ? 1 : 0);
    }
}

TEST_F(KeyboardExchangeTest, defaultsFillImageAndBaseCopy) {
    // The base starts with memory other than the defaults, so finding the defaults afterwards
    // shows that the command took effect.
    base = KeyboardBaseSimulator({1, 2, 3}, quick_base());
    ASSERT_TRUE(restore_defaults());
    const auto defaults = BaseSimulator::default_memory();
    EXPECT_EQ(state.cfg_size, 256);
    EXPECT_EQ(state.cfg_image.value(0), defaults[0]);
    EXPECT_EQ(state.cfg_base_copy.value(1), defaults[1]);
    EXPECT_EQ(state.cfg_base_copy.value(255), 0xFF);
    expect_message(LinkOperation::Defaults, QStringLiteral("Receiving settings"),
                   QStringLiteral("Settings already received."));
}

TEST_F(KeyboardExchangeTest, defaultsFailuresNameTheirStep) {
    const struct {
        const char* what;
        KeyboardBaseFault fault;
        QString title;
    } cases[] = {
        {"no answer to MDEFAULT", KeyboardBaseFault::NoAnswer, QStringLiteral("Default settings")},
        {"no second 06", KeyboardBaseFault::None, QStringLiteral("Receiving settings")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardBaseOptions options = quick_base();
        options.fault = c.fault;
        base = KeyboardBaseSimulator(BaseSimulator::default_memory(), options);
        // Has no effect in the first case, where the base types nothing. In the second the first
        // 06 gets through, so the exchange has moved on and fails under the title of the next
        // step.
        line.rewrite = first_piece_only;
        prompt.clear();
        state.cfg_size = 97;
        const AppState before = state;
        expect_failure(restore_defaults(), c.title, kUnable);
        EXPECT_EQ(state.cfg_size, 97);
        EXPECT_EQ(state.cfg_image, before.cfg_image);
        EXPECT_EQ(state.cfg_base_copy, before.cfg_base_copy);
    }
}

TEST_F(KeyboardExchangeTest, versionAnswers) {
    // The version comes as pairs of hex digits ended by CR: 41 42 43 gives ABC, and 61 62 63 gives
    // it too after upper-casing. A CR alone is a valid empty version. The odd fifth digit of 41424
    // is a version error, while the overlong last row counts as no answer.
    const struct {
        const char* typed;  // nullptr: the base stays silent
        QString version;
        QString error;
    } cases[] = {
        {"414243\r\n", QStringLiteral("ABC"), {}},
        {"616263\r", QStringLiteral("ABC"), {}},
        // Each character upper-cased on its own: no character becomes two.
        {"DF61\r",
         QStringLiteral("\u00DF"
                        "A"),
         {}},
        {"\r", {}, {}},
        {"41424\r", {}, kVersionError},
        {nullptr, {}, kUnable},
        {"41414141414141414141414141414141414141414141414141414141414141414141414141414141"
         "41414141414141414141414141414141414141414141414141414141414141414141414141414141"
         "41414141414141414141414141414141414141414141414141414141414141414141414141414141"
         "41414141414141414141\r",
         {},
         kUnable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "silence");
        const char* typed = c.typed;
        // In place of what the base would type after the command's CR.
        line.rewrite = [typed](std::uint8_t, std::vector<Typing> typing) {
            // The base types nothing for the bytes before the CR. Keeping those empty lets the
            // scripted text appear once, not after each letter of the command.
            if (typing.empty() || !typed) return std::vector<Typing>{};
            return std::vector<Typing>{{0, QString::fromLatin1(typed)}};
        };
        prompt.clear();
        state.base_version_text = QStringLiteral("old");
        const Status read = read_version();
        EXPECT_EQ(state.base_version_text, c.version);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(read);
            EXPECT_TRUE(prompt.messages().empty()) << "the caller shows the version";
        } else {
            expect_failure(read, QStringLiteral("Getting Version"), c.error);
        }
    }
}

TEST_F(KeyboardExchangeTest, resetEndsWithoutAMessage) {
    ASSERT_TRUE(exchange.reset());
    EXPECT_EQ(base.resets(), 1);
    EXPECT_TRUE(prompt.messages().empty());

    base = KeyboardBaseSimulator(BaseSimulator::default_memory(),
                                 {KeyboardBaseFault::NoAnswer, 0, {}, 20, 20});
    expect_failure(exchange.reset(), QStringLiteral("Resetting Base Station"), kUnable);
}

// Caps Lock off at the start: every transmission begins with the lead-in, and
// the base still reads every byte.
class KeyboardExchangeCapsOff : public KeyboardExchangeTest {
protected:
    KeyboardExchangeCapsOff() : KeyboardExchangeTest({false, true, false}) {}
};

TEST_F(KeyboardExchangeCapsOff, loadThenSave) {
    ASSERT_TRUE(load());
    state.cfg_image.set(3, 0x42);
    ASSERT_TRUE(save());
    EXPECT_EQ(base.memory()[3], 0x42);
    // MLOAD with its CR and the 0x05 make 7, MSAVE with its CR 6, the block and its check 257. The
    // lead-in adds no byte to these 270.
    EXPECT_EQ(line.bytes.size(), 7u + 6u + 257u);
}

}  // namespace
}  // namespace quayline
