#include "link/keyboard_connection.h"

#include <gtest/gtest.h>

#include "link/keyboard_line.h"
#include "link/link_flow.h"
#include "link/no_progress.h"
#include "link/recording_connection.h"
#include "support/scripted_prompt.h"

namespace quayline {
namespace {

// A runner that cannot reach the keyboard, one whose user cancels, or one
// that runs the exchange on simulated locks and an in-process base.
class ScriptedRunner : public KeyboardRunner {
public:
    // Run: a base that never answers; Answer: one that does.
    enum class Mode { Unreachable, Cancel, Run, Answer };
    explicit ScriptedRunner(Mode mode)
        : mode_(mode),
          locks_({true, false, false}),
          base_(BaseSimulator::default_memory(),
                {mode == Mode::Answer ? KeyboardBaseFault::None : KeyboardBaseFault::NoAnswer,
                 0,
                 {},
                 1,
                 1}),
          line_(locks_, base_, [this](const QString& t) { answer_.type(t); }) {}
    Status run(LinkOperation op, const Body& body) override {
        ran.push_back(op);
        if (mode_ == Mode::Unreachable) return failure(QStringLiteral("There is no X display."));
        if (mode_ == Mode::Cancel) return Failure{QString(), Failure::Kind::Cancelled, {}, 0};
        // A silent base fails soon; one that answers is waited for as the
        // program waits, since an answer ends each wait at once.
        KeyboardTimings timings;
        if (mode_ != Mode::Answer) {
            timings.ack_ms = 50;
            timings.restart_ms = 50;
            timings.version_ms = 50;
        }
        KeyboardExchange exchange(locks_, answer_, panel_, timings);
        return body(exchange);
    }
    std::vector<LinkOperation> ran;

private:
    Mode mode_;
    SimulatedKeyboardLocks locks_;
    KeyboardBaseSimulator base_;
    TypedAnswer answer_;
    test::RecordingPanel panel_;
    test::KeyboardLine line_;
};

class KeyboardConnectionFlow : public ::testing::Test {
protected:
    KeyboardConnectionFlow() {
        state.link_kind = LinkKind::Keyboard;
        state.cfg_size = 97;
    }
    LinkFlow flow(KeyboardConnection& keyboard) {
        return LinkFlow(state, prompt, host, serial, keyboard, {1, 1, 1});
    }

    AppState state;
    ScriptedPrompt prompt;
    HeadlessFlowHost host;
    test::RecordingConnection serial;
    NoProgress panel;
};

TEST_F(KeyboardConnectionFlow, anUnreachableKeyboardIsToldForEveryOperation) {
    ScriptedRunner runner(ScriptedRunner::Mode::Unreachable);
    KeyboardConnection keyboard(runner);
    LinkFlow link = flow(keyboard);
    EXPECT_TRUE(link.check_before_exchange()) << "no port to check";
    EXPECT_FALSE(link.load_from_base());
    EXPECT_FALSE(link.save_to_base());
    EXPECT_FALSE(link.restore_base_defaults(panel));
    EXPECT_FALSE(link.read_base_version());
    link.reset_base_by_keyboard();
    const auto boxes = prompt.messages();
    ASSERT_EQ(boxes.size(), 5u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.title, QStringLiteral("Keyboard Transmission"));
        EXPECT_EQ(box.text, QStringLiteral("There is no X display."));
        EXPECT_EQ(box.icon, PromptIcon::Information);
    }
    EXPECT_EQ(prompt.beeps(), 5);
    EXPECT_EQ(runner.ran.size(), 5u);
    EXPECT_TRUE(serial.asked.empty());
}

// Cancel before Accept is a failed load that tells nothing: an earlier
// configuration's size must not pass for one just read.
TEST_F(KeyboardConnectionFlow, cancelIsAFailedLoadThatTellsNothing) {
    ScriptedRunner runner(ScriptedRunner::Mode::Cancel);
    KeyboardConnection keyboard(runner);
    LinkFlow link = flow(keyboard);
    EXPECT_FALSE(link.load_from_base());
    EXPECT_FALSE(state.cfg_loaded);
    EXPECT_EQ(state.cfg_size, 97);
    EXPECT_TRUE(state.cfg_base_copy.is_empty(0));
    EXPECT_TRUE(prompt.events().empty());
}

// The exchange's own title reaches the box the flow shows.
TEST_F(KeyboardConnectionFlow, failuresCarryTheTitleOfTheirStep) {
    ScriptedRunner runner(ScriptedRunner::Mode::Run);
    KeyboardConnection keyboard(runner);
    LinkFlow link = flow(keyboard);
    EXPECT_FALSE(link.restore_base_defaults(panel));
    EXPECT_FALSE(link.read_base_version());
    const auto boxes = prompt.messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Default settings"));
    EXPECT_EQ(boxes[1].title, QStringLiteral("Getting Version"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Unable to comunicate with Base Station\r"
                                            "Please, verify connections and retry again."));
    EXPECT_EQ(state.cfg_size, 97) << "a failed return to defaults keeps the cells in use";
}

// The exchange returns what the base sent; the flow keeps it and tells the
// success in the keyboard line's words.
TEST_F(KeyboardConnectionFlow, successesLandInTheStateAndAreToldByTheFlow) {
    ScriptedRunner runner(ScriptedRunner::Mode::Answer);
    KeyboardConnection keyboard(runner);
    LinkFlow link = flow(keyboard);
    state.terminal_name = QStringLiteral("IBM 3151");
    state.cfg_file_path = QStringLiteral("earlier.cfg");
    ASSERT_TRUE(link.load_from_base());
    EXPECT_TRUE(state.cfg_loaded);
    EXPECT_TRUE(state.cfg_file_path.isEmpty());  // the sheets name no file for it
    EXPECT_EQ(state.cfg_size, 256);
    EXPECT_EQ(state.cfg_image.value(3), BaseSimulator::default_memory()[3]);
    EXPECT_EQ(state.cfg_base_copy, state.cfg_image);
    EXPECT_EQ(state.cfg_file_copy, state.cfg_image);
    ASSERT_TRUE(link.save_to_base());
    state.cfg_size = 97;
    ASSERT_EQ(link.restore_base_defaults(panel), 256);
    EXPECT_EQ(state.cfg_size, 256) << "the whole memory came back";
    EXPECT_TRUE(state.terminal_name.isEmpty());

    const auto boxes = prompt.messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Receiving settings"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Settings already received."));
    EXPECT_EQ(boxes[1].title, QStringLiteral("Sending Settings"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Settings already sent."));
    EXPECT_EQ(boxes[2].text, QStringLiteral("Settings already received."));
    // The save beeps when the base takes the block, and again with its message.
    EXPECT_EQ(prompt.beeps(), 4);
}

}  // namespace
}  // namespace quayline
