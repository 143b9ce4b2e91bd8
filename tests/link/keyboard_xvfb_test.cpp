// The keyboard link on a real X server: the program's window and X11 locks
// against quayline-basesim --keyboard, each run on an Xvfb of its own.
#include <gtest/gtest.h>

#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include "core/cfg_file.h"
#include "link/basesim_process.h"
#include "link/keyboard_transmission_window.h"
#include "link/link_wait.h"
#include "platform/x11_keyboard_locks.h"
#include "support/scripted_prompt.h"
#include "support/temp_files.h"
#include "support/xvfb_display.h"

namespace quayline {
namespace {

const QString kUnable = QStringLiteral(
    "Unable to comunicate with Base Station\rPlease, verify connections and retry again.");

// Clicks Accept once the window holds the focus, so the base's typing finds
// the answer box.
class AcceptWhenActive : public QObject {
public:
    explicit AcceptWhenActive(QDialog& window) : window_(window) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && !clicked_) {
            clicked_ = true;
            QTimer::singleShot(0, &window_, [this] {
                window_.findChild<QPushButton*>(QStringLiteral("cmd_Accept_keyb_tx"))->click();
            });
        }
        return false;
    }

private:
    QDialog& window_;
    bool clicked_ = false;
};

class KeyboardOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        QUAYLINE_NEED_XVFB();
        auto opened = X11KeyboardLocks::open();
        ASSERT_TRUE(opened) << opened.reason().toStdString();
        locks = std::move(*opened);
    }
    void TearDown() override {
        if (locks && start_) {
            EXPECT_EQ(locks->read(), start_) << "lock states not restored";
        }
    }
    // The states a user left the keyboard in; the base's pause passes before
    // the first transmission, as it would for a person.
    void start_with(LockStates states) {
        ASSERT_TRUE(locks->write(states));
        start_ = states;
        pause_ms(400);
    }
    void start_base(QStringList args) {
        base = std::make_unique<test::BaseSimProcess>();
        args << QStringLiteral("--keyboard") << QStringLiteral("--restart-ms")
             << QStringLiteral("300") << QStringLiteral("--store-ms") << QStringLiteral("100");
        ASSERT_EQ(base->start(args), QStringLiteral("keyboard ") + test::xvfb_display());
    }
    bool run(KbdOperation op, KeyboardTimings timings = {}) {
        KeyboardTransmissionWindow window(state, prompt, *locks, op, timings);
        AcceptWhenActive accept(window);
        QTimer::singleShot(0, &window, [&window] { window.activateWindow(); });
        window.exec();
        return window.succeeded();
    }
    void expect_only_message(const QString& title, const QString& text) {
        const auto boxes = prompt.messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, title);
        EXPECT_EQ(boxes[0].text, text);
        prompt.clear();
    }

    std::unique_ptr<X11KeyboardLocks> locks;
    std::optional<LockStates> start_;
    std::unique_ptr<test::BaseSimProcess> base;
    AppState state;
    ScriptedPrompt prompt;
};

// Caps Lock off: the lead-in carries every transmission, and the base's
// letters arrive in lower case.
TEST_F(KeyboardOnXvfb, loadSaveVersionResetWithCapsLockOff) {
    start_with({false, true, false});
    test::TempFiles dir;
    const QString dump = dir.path(QStringLiteral("base.cfg"));
    start_base({QStringLiteral("--dump"), dump});

    ASSERT_TRUE(run(KbdOperation::Load));
    expect_only_message(QStringLiteral("Receiving settings"),
                        QStringLiteral("Settings already received."));
    EXPECT_EQ(state.cfg_size, 256);
    EXPECT_EQ(state.cfg_image.value(255), 0xFF);

    state.cfg_image.set(0x2E, 0xA5);
    state.cfg_image.clear(200);
    ASSERT_TRUE(run(KbdOperation::Save));
    expect_only_message(QStringLiteral("Sending Settings"),
                        QStringLiteral("Settings already sent."));

    ASSERT_TRUE(run(KbdOperation::Version));
    EXPECT_EQ(state.base_version_text, QStringLiteral("BX2210-07 SIM 1.0"));
    EXPECT_TRUE(prompt.messages().empty());

    ASSERT_TRUE(run(KbdOperation::Reset));
    EXPECT_TRUE(prompt.messages().empty());

    base->stop();
    const auto stored = read_cfg_file(dump);
    ASSERT_TRUE(stored.ok()) << stored.reason().toStdString();
    ASSERT_EQ(stored->cells.size(), 256u);
    EXPECT_EQ(stored->cells[0x2E], 0xA5);
    EXPECT_EQ(stored->cells[200], 0xFF);
}

TEST_F(KeyboardOnXvfb, defaultsThenLoadWithCapsLockOn) {
    start_with({true, false, true});
    test::TempFiles dir;
    const QString config = dir.path(QStringLiteral("odd.cfg"));
    state.cfg_image.set(0, 0x11);
    state.cfg_size = 1;
    ASSERT_TRUE(write_cfg_file(state, config).ok());
    start_base({QStringLiteral("--config"), config});

    state.terminal_name = QStringLiteral("VT100");
    ASSERT_TRUE(run(KbdOperation::Defaults));
    expect_only_message(QStringLiteral("Receiving settings"),
                        QStringLiteral("Settings already received."));
    EXPECT_TRUE(state.terminal_name.isEmpty());
    EXPECT_NE(state.cfg_base_copy.value(0), 0x11);
    EXPECT_EQ(state.cfg_base_copy, state.cfg_image);

    const ConfigImage defaults = state.cfg_image;
    ASSERT_TRUE(run(KbdOperation::Load));
    EXPECT_EQ(state.cfg_image, defaults);
}

TEST_F(KeyboardOnXvfb, faultsOfTheBaseGiveTheirMessages) {
    start_with({true, true, false});
    KeyboardTimings quick;
    quick.silence_ms = 800;
    quick.stored_ms = 800;
    const struct {
        const char* what;
        QStringList args;
        KbdOperation op;
        QString title;
        QString text;
    } cases[] = {
        {"770 characters",
         {QStringLiteral("--stop-after"), QStringLiteral("772")},
         KbdOperation::Load,
         QStringLiteral("Receiving settings"),
         kUnable},
        {"wrong check byte",
         {QStringLiteral("--wrong-check")},
         KbdOperation::Load,
         QStringLiteral("Receiving settings"),
         QStringLiteral("Unexpected error while receiving settings.\rPlease, retry again.")},
        {"15 to a save",
         {QStringLiteral("--refuse-save")},
         KbdOperation::Save,
         QStringLiteral("Sending Settings"),
         QStringLiteral("Unexpected error while sending settings.\rPlease, retry again.")},
        {"06, then silence",
         {QStringLiteral("--stop-after"), QStringLiteral("4")},
         KbdOperation::Save,
         QStringLiteral("Sending Settings"),
         QStringLiteral(
             "Base Station is not answering\rPlease, verify connections and retry again.")},
        {"odd version",
         {QStringLiteral("--odd-version")},
         KbdOperation::Version,
         QStringLiteral("Getting Version"),
         QStringLiteral(
             "Error while receiving version.\rPlease, verify connections and retry again.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_base(c.args);
        state.cfg_size = 97;
        EXPECT_FALSE(run(c.op, quick));
        expect_only_message(c.title, c.text);
        EXPECT_EQ(locks->read(), start_);
        base->stop();
    }
}

}  // namespace
}  // namespace quayline
