// The keyboard link on a real X server: the program's window and X11 locks
// against quayline-basesim --keyboard, each run on an Xvfb of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include "app/link_wiring.h"
#include "app/main_window.h"
#include "core/cfg_file.h"
#include "link/keyboard_transmission_window.h"
#include "link/link_flow.h"
#include "link/link_wait.h"
#include "link/no_progress.h"
#include "link/recording_connection.h"
#include "platform/x11_keyboard_locks.h"
#include "simulators/base_simulator.h"
#include "support/accept_when_active.h"
#include "support/basesim_process.h"
#include "support/cli_run.h"
#include "support/recording_actions.h"
#include "support/scripted_prompt.h"
#include "support/temp_files.h"
#include "support/xvfb_display.h"

namespace quayline {
namespace {

// The CR parts the two lines of the message box. The command-line program prints the same text
// with a line feed there, as cliFailsWithTheProgramsMessage expects.
const QString kUnable = QStringLiteral(
    "Unable to comunicate with Base Station\rPlease, verify connections and retry again.");

// Plays a user: whenever the next step's window is the one on top (the
// active modal window), the step clicks a button of it.
class ClickWhenOnTop : public QObject {
public:
    // Object names of a window and of the button to click in it. Only the pointers are kept, so
    // the strings must outlive the clicker; literals do.
    struct Step {
        const char* window;
        const char* button;
    };
    // Installed on the application, the filter sees the events of all its windows, including those
    // that do not exist yet. Build the clicker before the call that opens the first window, as
    // that call blocks.
    explicit ClickWhenOnTop(std::vector<Step> steps) : steps_(std::move(steps)) {
        qApp->installEventFilter(this);
    }
    ~ClickWhenOnTop() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        const auto type = event->type();
        // These events may change which window is on top. The look at it is put off to the event
        // loop, since the change is still under way here and a click could open a nested window in
        // the middle of event delivery. Extra calls do no harm, because try_next checks everything
        // afresh.
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowActivate)
            QTimer::singleShot(0, this, &ClickWhenOnTop::try_next);
        // The events are only watched; each goes on to its receiver.
        return false;
    }
    bool done() const { return next_ == steps_.size(); }

private:
    void try_next() {
        QWidget* top = QApplication::activeModalWidget();
        // Waits unless the active modal window is visible, is the one the next step names, and has
        // no click of ours still running. Without the last test, the communications dialog would
        // get its Reset click as soon as the keyboard window closed, while its Load click was
        // still finishing.
        if (next_ == steps_.size() || !top || !top->isVisible() ||
            top->objectName() != QLatin1String(steps_[next_].window) ||
            std::find(busy_.begin(), busy_.end(), top) != busy_.end())
            return;
        // The step is counted before the click, because the click may run a nested event loop in
        // which try_next has to look for the following step already.
        auto* button = top->findChild<QPushButton*>(QLatin1String(steps_[next_++].button));
        busy_.push_back(top);
        button->click();
        // Nested clicks return in reverse order, so the last entry is the one for this click.
        busy_.pop_back();
        // The window is free again only now, and no further event may come to tell of it, so the
        // next step is tried once more.
        QTimer::singleShot(0, this, &ClickWhenOnTop::try_next);
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::vector<QWidget*> busy_;  // a click that opens a window runs until it closes
};

// Fixture for real X11 lock keys with a simulated base in a process of its own. A test calls
// start_with, then start_base, then runs operations; TearDown checks that the lock states are
// those it started with. Both helpers use ASSERT, which leaves only the helper and not the calling
// test.
class KeyboardOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        QUAYLINE_NEED_XVFB();
        auto opened = X11KeyboardLocks::open();
        ASSERT_TRUE(opened) << opened.reason().toStdString();
        locks = std::move(*opened);
    }
    void TearDown() override {
        // TearDown also runs after a SetUp that failed or skipped, when there are no locks, and
        // after a test that set no starting states.
        if (locks && start_) {
            EXPECT_EQ(locks->read(), start_) << "lock states not restored";
        }
    }
    // The states a user left the keyboard in; the base's pause passes before
    // the first transmission, as it would for a person.
    void start_with(LockStates states) {
        ASSERT_TRUE(locks->write(states));
        // Set only once the write has succeeded, so TearDown does not compare with states that
        // were never reached.
        start_ = states;
        // Longer than the 300 ms that the decoder test shows to be enough for dropping an
        // unfinished byte.
        pause_ms(400);
    }
    void start_base(QStringList args) {
        // A test may call this again; the new process object then takes the place of the old one.
        base = std::make_unique<test::BaseSimProcess>();
        // The list was passed by value, so these additions do not reach the caller's table of
        // cases.
        args << QStringLiteral("--keyboard") << QStringLiteral("--restart-ms")
             << QStringLiteral("300") << QStringLiteral("--store-ms") << QStringLiteral("100");
        // Waiting for the announcement makes sure the base is up before the first lock write, and
        // its display name shows that both sides use the same server.
        ASSERT_EQ(base->start(args), QStringLiteral("keyboard ") + test::xvfb_display());
    }
    // Each operation in the keyboard window, accepted as soon as it shows.
    class AcceptingRunner : public KeyboardRunner {
    public:
        explicit AcceptingRunner(KeyboardOnXvfb& test) : test_(test) {}
        Status run(LinkOperation op, const Body& body) override {
            // The timings are read from the fixture at each run, so a test can shorten them before
            // it calls run().
            KeyboardTransmissionWindow window(test_.prompt, *test_.locks, op, test_.timings);
            window.set_body(body);
            test::AcceptWhenActive accept(window);
            // Queued, because activating the window makes sense only after exec() has shown it.
            // AcceptWhenActive is already in place by then.
            QTimer::singleShot(0, &window, [&window] { window.activateWindow(); });
            window.exec();
            return window.outcome();
        }

    private:
        KeyboardOnXvfb& test_;
    };

    // Runs `op` as the program does: the link flow over the keyboard line.
    bool run(LinkOperation op) {
        state.link_kind = LinkKind::Keyboard;
        AcceptingRunner runner(*this);
        KeyboardConnection keyboard(runner);
        // Stands on the serial side of the flow, which the keyboard link chosen above leaves
        // alone.
        test::RecordingConnection serial;
        HeadlessFlowHost host;
        LinkFlow flow(state, prompt, host, serial, keyboard, {1, 1, 1});
        NoProgress panel;
        switch (op) {
            case LinkOperation::Load:
                return flow.load_from_base();
            case LinkOperation::Save:
                return flow.save_to_base();
            case LinkOperation::Defaults:
                return flow.restore_base_defaults(panel).has_value();
            case LinkOperation::Version:
                return flow.read_base_version();
            case LinkOperation::Reset:
                break;
        }
        // A reset is judged by its silence: it counts as successful when the flow has added no
        // message to those already there.
        const auto told = prompt.messages().size();
        flow.reset_base_by_keyboard();
        return prompt.messages().size() == told;
    }
    void expect_only_message(const QString& title, const QString& text) {
        const auto boxes = prompt.messages();
        // Guards the two lookups below, which need exactly one message.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, title);
        EXPECT_EQ(boxes[0].text, text);
        // Lets the next operation in the same test be judged by its own messages alone.
        prompt.clear();
    }

    std::unique_ptr<X11KeyboardLocks> locks;
    KeyboardTimings timings;
    // Empty until start_with has set the keyboard.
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

    ASSERT_TRUE(run(LinkOperation::Load));
    expect_only_message(QStringLiteral("Receiving settings"),
                        QStringLiteral("Settings already received."));
    EXPECT_EQ(state.cfg_size, 256);
    EXPECT_EQ(state.cfg_image.value(255), 0xFF);

    // Two changes to follow through the save: a value at 0x2E and a cleared cell at 200, which the
    // base is expected to store as 0xFF.
    state.cfg_image.set(0x2E, 0xA5);
    state.cfg_image.clear(200);
    ASSERT_TRUE(run(LinkOperation::Save));
    expect_only_message(QStringLiteral("Sending Settings"),
                        QStringLiteral("Settings already sent."));

    ASSERT_TRUE(run(LinkOperation::Version));
    EXPECT_EQ(state.base_version_text, QStringLiteral("BX2210-07 SIM 1.0"));
    EXPECT_TRUE(prompt.messages().empty());

    ASSERT_TRUE(run(LinkOperation::Reset));
    EXPECT_TRUE(prompt.messages().empty());

    // The dump is read only after the base has stopped. Save came before Version and Reset, so the
    // cells also show that neither of those undid it.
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
    // Cell 0 gets a value that the base's defaults do not have, and the base starts from this
    // file, so the defaults have something to replace.
    state.cfg_image.set(0, 0x11);
    state.cfg_size = 1;
    ASSERT_TRUE(write_cfg_file(state, config).ok());
    start_base({QStringLiteral("--config"), config});

    // The name must go with the configuration it belonged to once the defaults arrive.
    state.terminal_name = QStringLiteral("VT100");
    ASSERT_TRUE(run(LinkOperation::Defaults));
    expect_only_message(QStringLiteral("Receiving settings"),
                        QStringLiteral("Settings already received."));
    EXPECT_TRUE(state.terminal_name.isEmpty());
    EXPECT_NE(state.cfg_base_copy.value(0), 0x11);
    EXPECT_EQ(state.cfg_base_copy, state.cfg_image);

    // The second load asks the base itself: an equal image shows that it kept the defaults and did
    // not merely send them.
    const ConfigImage defaults = state.cfg_image;
    ASSERT_TRUE(run(LinkOperation::Load));
    EXPECT_EQ(state.cfg_image, defaults);
}

// The road a user takes: Comunications, Load, Accept; then Reset Base.
TEST_F(KeyboardOnXvfb, loadAndResetFromTheCommunicationsDialog) {
    start_with({false, false, true});
    start_base({});
    state.link_kind = LinkKind::Keyboard;
    test::RecordingActions actions;
    MainWindow window(state, prompt, actions);
    LinkWindows link(state, prompt);
    ClickWhenOnTop user({{"communications_dialog", "load_button"},
                         {"keyboard_transmission_window", "accept_button"},
                         {"communications_dialog", "reset_base_button"},
                         {"keyboard_transmission_window", "accept_button"},
                         {"communications_dialog", "ok_button"}});
    // Blocks until the last step clicks OK. In between, the dialog's own clicks open the keyboard
    // window twice, and each Accept runs a whole transmission.
    link.communications(window);
    EXPECT_TRUE(user.done());
    // One message for two operations: the load reports its end, the reset says nothing when it
    // succeeds.
    expect_only_message(QStringLiteral("Receiving settings"),
                        QStringLiteral("Settings already received."));
    EXPECT_TRUE(state.cfg_loaded);
    EXPECT_EQ(state.cfg_size, 256);
    // After a load the image equals the copy used to find edits, so nothing counts as changed.
    EXPECT_EQ(state.cfg_file_copy, state.cfg_image);
    EXPECT_EQ(window.caption(), QStringLiteral("Base Station Configuration"));
}

TEST_F(KeyboardOnXvfb, cliCarriesEveryOperation) {
    start_with({true, true, true});
    test::TempFiles dir;
    start_base({QStringLiteral("--dump"), dir.path(QStringLiteral("base.cfg"))});
    const QString cli = QStringLiteral(QUAYLINE_CLI);
    const QString read = dir.path(QStringLiteral("read.cfg"));

    // This local variable hides the fixture's run(). Each call starts the program anew, so the
    // base's memory and the files are all that carries over from one command to the next.
    auto run = test::run_cli(cli, {QStringLiteral("load"), QStringLiteral("--keyboard"), read});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("cfg_size 256\n"));
    EXPECT_EQ(run.err,
              QStringLiteral("quayline-cli: Receiving settings: Settings already received.\n"));
    auto cells = read_cfg_file(read);
    ASSERT_TRUE(cells.ok());
    const auto defaults = BaseSimulator::default_memory();
    EXPECT_EQ(cells->cells[1], defaults[1]);
    EXPECT_EQ(cells->cells[255], 0xFF);

    AppState edited;
    // Starts from the cells just loaded, so cell 7 is the only intended difference in what is
    // saved.
    apply_cfg_contents(edited, *cells);
    edited.cfg_image.set(7, 0x5A);
    const QString changed = dir.path(QStringLiteral("changed.cfg"));
    ASSERT_TRUE(write_cfg_file(edited, changed).ok());
    run = test::run_cli(cli, {QStringLiteral("save"), QStringLiteral("--keyboard"), changed});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("saved 256 cells\n"));

    run = test::run_cli(cli, {QStringLiteral("version"), QStringLiteral("--keyboard")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("BX2210-07 SIM 1.0\n"));

    run = test::run_cli(cli, {QStringLiteral("reset"), QStringLiteral("--keyboard")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    base->stop();
    const auto stored = read_cfg_file(dir.path(QStringLiteral("base.cfg")));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored->cells[7], 0x5A);

    // This base starts with 0x5A in cell 7, the value saved above. The defaults command then
    // writes over the file of the first load, and cell 7 must be back at the default there.
    start_base({QStringLiteral("--config"), changed});
    run = test::run_cli(cli, {QStringLiteral("defaults"), QStringLiteral("--keyboard"), read});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    cells = read_cfg_file(read);
    ASSERT_TRUE(cells.ok());
    EXPECT_EQ(cells->cells[7], defaults[7]);
}

TEST_F(KeyboardOnXvfb, cliFailsWithTheProgramsMessage) {
    start_with({false, false, false});
    start_base({QStringLiteral("--no-answer")});
    const auto run = test::run_cli(QStringLiteral(QUAYLINE_CLI),
                                   {QStringLiteral("reset"), QStringLiteral("--keyboard")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
    // Title and text are joined by a colon, and the CR of the message has become a line feed.
    // TearDown still checks that the failed program put the lock states back.
    EXPECT_EQ(run.err, QStringLiteral("quayline-cli: Resetting Base Station: Unable to comunicate "
                                      "with Base Station\nPlease, verify connections and retry "
                                      "again.\n"));
}

TEST_F(KeyboardOnXvfb, faultsOfTheBaseGiveTheirMessages) {
    start_with({true, true, false});
    // Shorter waits keep the cases in which the base falls silent from holding up the test.
    timings.silence_ms = 800;
    timings.stored_ms = 800;
    const struct {
        const char* what;
        QStringList args;
        LinkOperation op;
        QString title;
        QString text;
    } cases[] = {
        {"770 characters",
         {QStringLiteral("--stop-after"), QStringLiteral("772")},
         LinkOperation::Load,
         QStringLiteral("Receiving settings"),
         kUnable},
        {"wrong check byte",
         {QStringLiteral("--wrong-check")},
         LinkOperation::Load,
         QStringLiteral("Receiving settings"),
         QStringLiteral("Unexpected error while receiving settings.\rPlease, retry again.")},
        {"15 to a save",
         {QStringLiteral("--refuse-save")},
         LinkOperation::Save,
         QStringLiteral("Sending Settings"),
         QStringLiteral("Unexpected error while sending settings.\rPlease, retry again.")},
        {"06, then silence",
         {QStringLiteral("--stop-after"), QStringLiteral("4")},
         LinkOperation::Save,
         QStringLiteral("Sending Settings"),
         QStringLiteral(
             "Base Station is not answering\rPlease, verify connections and retry again.")},
        {"odd version",
         {QStringLiteral("--odd-version")},
         LinkOperation::Version,
         QStringLiteral("Getting Version"),
         QStringLiteral(
             "Error while receiving version.\rPlease, verify connections and retry again.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_base(c.args);
        // A size left from an earlier configuration. The failed operation must not take it for a
        // result of its own.
        state.cfg_size = 97;
        EXPECT_FALSE(run(c.op));
        expect_only_message(c.title, c.text);
        // Checked for each case, as TearDown would not tell which fault left the keys changed.
        EXPECT_EQ(locks->read(), start_);
        base->stop();
    }
}

}  // namespace
}  // namespace quayline
