/*
 * Drives the keyboard transmission window without a real keyboard or base. Writes to the simulated
 * locks reach the simulated base through a KeyboardLine, and the base's typing comes back as key
 * events posted to the window's answer box, where the running exchange reads it. Since exec()
 * blocks, a test queues its button click beforehand and checks the outcome afterwards. Hooks on
 * the lock writes are the tests' view into the window while it transmits.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "link/keyboard_line.h"
#include "link/keyboard_transmission_window.h"
#include "support/scripted_prompt.h"
#include "support/widgets.h"

namespace quayline {
namespace {

using test::child;

// Keystrokes as the system delivers them to the focused answer box.
void type_into(QWidget* box, const QString& text) {
    // Events are posted, not sent, so they arrive in order from the event loop after the lock
    // write that caused them has returned. The event queue takes ownership, hence the plain new. A
    // CR travels as the Return key without text; other characters travel as text with no key code,
    // a line feed included.
    for (QChar c : text) {
        const bool cr = c == QLatin1Char('\r');
        QApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, cr ? Qt::Key_Return : 0,
                                                   Qt::NoModifier, cr ? QString() : QString(c)));
    }
}

class KeyboardWindowTest : public ::testing::Test {
protected:
    KeyboardBaseSimulator base{BaseSimulator::default_memory(),
                               {KeyboardBaseFault::None, 0, {}, 20, 20}};
    // Caps Lock starts on, so a transmission needs no lead-in write.
    SimulatedKeyboardLocks locks{{true, false, false}};
    AppState state;
    ScriptedPrompt prompt;
};

TEST_F(KeyboardWindowTest, opensWithTheWarningAndAnInvisibleAnswerBox) {
    const struct {
        LinkOperation op;
        const char* caption;
    } cases[] = {
        {LinkOperation::Load, "Load Settings"},        {LinkOperation::Save, "Save Settings"},
        {LinkOperation::Defaults, "Default Settings"}, {LinkOperation::Version, "Get Version"},
        {LinkOperation::Reset, "Reset Base Station"},
    };
    for (const auto& c : cases) {
        // Empties the prompt's record, so the single beep expected below belongs to this window.
        prompt.clear();
        KeyboardTransmissionWindow window(prompt, locks, c.op);
        EXPECT_EQ(window.objectName(), QStringLiteral("keyboard_transmission_window"));
        EXPECT_EQ(window.windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(prompt.beeps(), 1);
        EXPECT_EQ(child<QLabel>(window, "warning_panel")->accessibleDescription(),
                  QStringLiteral("Please, connect the Base Station in Wedge connection and click "
                                 "\"Accept\".\r\rIMPORTANT: During transmission the keyboard will "
                                 "be used by the system.\rand it will not be operative while "
                                 "transmission is in proccess."));
        auto* box = child<QLineEdit>(window, "answer_box");
        EXPECT_FALSE(box->hasFrame());
        // Ground and text share one colour, which keeps the typed answer out of sight while the
        // box stays a real, focusable widget.
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0xC0C0C0));
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0xC0C0C0));
        EXPECT_FALSE(box->isHidden()) << "it must be able to take the focus";
        // The window is not shown in this test, so isVisible() would be false for any child.
        // isHidden() asks for the widget's own setting instead.
        for (const char* hidden : {"gauge", "percent_label", "status_label"})
            EXPECT_TRUE(child<QWidget>(window, hidden)->isHidden()) << hidden;
        EXPECT_EQ(child(window, "accept_button")->text(), QStringLiteral("&Accept"));
        EXPECT_EQ(child(window, "cancel_button")->text(), QStringLiteral("&Cancel"));
    }
}

// Cancel before Accept sends nothing and is no success: a load must not take
// an earlier configuration's size for one.
TEST_F(KeyboardWindowTest, cancelSendsNothingAndFails) {
    state.cfg_size = 97;
    KeyboardTransmissionWindow window(prompt, locks, LinkOperation::Load);
    // The click waits in the queue until exec() runs its loop. With the window as context, the
    // timer cannot fire after the window is gone.
    QTimer::singleShot(0, &window, [&window] { child(window, "cancel_button")->click(); });
    window.exec();
    EXPECT_TRUE(window.outcome().failure().is(Failure::Kind::Cancelled));
    EXPECT_TRUE(locks.writes().empty());
    EXPECT_EQ(state.cfg_size, 97);
}

TEST_F(KeyboardWindowTest, acceptRunsTheOperationAndCloses) {
    KeyboardTransmissionWindow window(prompt, locks, LinkOperation::Version);
    window.set_body([this](KeyboardExchange& exchange) -> Status {
        Result<QString> version = exchange.read_version();
        if (!version) return version.failure();
        state.base_version_text = std::move(version).value();
        return {};
    });
    auto* box = child<QLineEdit>(window, "answer_box");
    test::KeyboardLine line(locks, base, [box](const QString& text) { type_into(box, text); });
    line.rewrite = [](std::uint8_t, std::vector<Typing> typing) {
        // Replaces the typing only where the base has some, so the answer comes at the base's own
        // moment. 41 and 42 are hexadecimal for A and B; reading on past the CR would add 43, a C.
        if (!typing.empty()) typing = {{0, QStringLiteral("41\n42\r43")}};
        return typing;
    };
    QString status;
    bool buttons_hidden = false;
    const QSize opened = window.size();
    QSize running;
    // Wraps the hook that KeyboardLine installed. The capture copies the old hook before the
    // assignment replaces it, and inner() must pass each write on, or the base would hear nothing.
    locks.on_write = [&, inner = locks.on_write](const LockStates& b, const LockStates& a) {
        // Settles pending layout work so that size() gives the final size. Only layout requests
        // are delivered; key events stay queued for the exchange.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        running = window.size();
        status = child<QLabel>(window, "status_label")->text();
        buttons_hidden = child(window, "accept_button")->isHidden() &&
                         child(window, "cancel_button")->isHidden() &&
                         child<QWidget>(window, "warning_panel")->isHidden();
        inner(b, a);
    };
    QTimer::singleShot(0, &window, [&window] { child(window, "accept_button")->click(); });
    window.exec();
    EXPECT_TRUE(window.succeeded());
    EXPECT_EQ(status, QStringLiteral("Getting Version from Base Station ..."));
    EXPECT_TRUE(buttons_hidden);
    // The window keeps its size, and so its place, when the warning goes.
    EXPECT_EQ(running, opened);
    EXPECT_EQ(state.base_version_text, QStringLiteral("AB")) << "LF dropped, CR ends the line";
    EXPECT_FALSE(window.isVisible());
}

// Without an X display (a console, Wayland without XWayland) no window opens
// and nothing is sent; the failure says why.
TEST_F(KeyboardWindowTest, withoutAnXDisplayTheRunnerSaysWhy) {
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    KeyboardWindowRunner runner(prompt, [] { return nullptr; });
    bool ran = false;
    const Status done = runner.run(LinkOperation::Load, [&ran](KeyboardExchange&) {
        ran = true;
        return Status();
    });
    // Put back before the first ASSERT, which leaves the test on failure and would otherwise keep
    // DISPLAY unset for later tests. A variable that was unset or empty is not set again.
    if (!display.isEmpty()) qputenv("DISPLAY", display);
    ASSERT_FALSE(done);
    EXPECT_TRUE(done.reason().startsWith(QStringLiteral("There is no X display")));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(prompt.events().empty());
}

}  // namespace
}  // namespace quayline
