/*
 * Tests the main window from the outside: they click its buttons by object name, queue the answers
 * its prompts will get and read back captions, enabled states and the recorded actions. A window
 * starts with its start panel up and its buttons off, so nearly every case first calls
 * main_timer_fired, which ends that phase without waiting for the timer. From then on the window
 * listens to the shared AppState, and what can be pressed depends on whether a configuration is
 * loaded. An answer must be queued before the click that needs it, since the click runs the whole
 * flow before it returns.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "support/keys.h"
#include "support/recording_actions.h"
#include "support/scripted_prompt.h"
#include "support/state_fixtures.h"
#include "support/temp_files.h"
#include "support/widgets.h"
#include "support/window_layout.h"
#include "toolkit/progress_panel.h"

namespace quayline {
namespace {

// enabled() reports names in this order, so an expected list must keep it too. The compare, trace
// and production buttons are not in the table, and a count of enabled buttons says nothing about
// them.
const char* const kAllButtons[] = {"system_command_button",
                                   "interface_programming_button",
                                   "serial_number_button",
                                   "rs232_output_button",
                                   "data_format_button",
                                   "communications_button",
                                   "load_file_button",
                                   "save_file_button",
                                   "about_button",
                                   "print_configuration_button",
                                   "exit_button"};

// Gives each test a fresh, shown window that is still in its start phase, with nothing loaded.
class MainWindowTest : public ::testing::Test {
protected:
    QPushButton* button(const char* name) { return test::child<QPushButton>(window, name); }
    std::vector<std::string> enabled() {
        std::vector<std::string> out;
        for (const char* name : kAllButtons)
            if (button(name)->isEnabled()) out.emplace_back(name);
        return out;
    }
    void click(const char* name) { test::click(window, name); }

    AppState state;
    ScriptedPrompt prompt;
    test::RecordingActions actions;
    // The window works on the three objects above it, so it has to be declared after them: members
    // are built in order of declaration and destroyed in reverse.
    MainWindow window{state, prompt, actions};
    bool ended = false;
    test::TempFiles dir;

    void SetUp() override {
        // Ending the program only sets a flag here, so a test can take the exit road and still go
        // on to check what happened.
        window.set_end_program([this] { ended = true; });
        window.show();
    }
};

TEST_F(MainWindowTest, captionsAreThoseOfTheDesign) {
    const std::pair<const char*, const char*> captions[] = {
        {"system_command_button", "&System Command"},
        {"interface_programming_button", "&Interface Programming"},
        {"serial_number_button", "&Base Station Serial Number"},
        {"rs232_output_button", "&RS232 Output Parameters"},
        {"data_format_button", "&Data Format"},
        {"communications_button", "&Comunications"},
        {"load_file_button", "&Load file from disk..."},
        {"save_file_button", "&Save file to disk..."},
        {"about_button", "&About ..."},
        {"print_configuration_button", "&Print Configuration"},
        {"exit_button", "&Exit"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(button(name)->text(), QString::fromLatin1(caption)) << name;
    EXPECT_EQ(window.caption(), QStringLiteral("Quayline"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("model_label"))->text(),
              QStringLiteral("BX2210-07"));
}

TEST_F(MainWindowTest, startPanelHoldsEveryButtonForFiveSeconds) {
    auto* timer = window.findChild<QTimer*>(QStringLiteral("main_timer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // The interval is in milliseconds. Only the timer's setting is checked; the test then calls
    // the handler itself instead of waiting five seconds.
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_TRUE(enabled().empty());
    EXPECT_FALSE(button("print_configuration_button")->isVisible());
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("start_panel"))->isVisible());
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("supervisor_mode_label"))->isVisible());

    window.main_timer_fired();
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("start_panel"))->isVisible());
    // These four work without a configuration. The print button becomes visible at this point too,
    // but stays disabled, which is why it is missing here.
    const std::vector<std::string> idle = {"communications_button", "load_file_button",
                                           "about_button", "exit_button"};
    EXPECT_EQ(enabled(), idle);
    EXPECT_TRUE(button("print_configuration_button")->isVisible());
}

TEST(MainWindowStart, supervisorModeShowsItsLabel) {
    AppState state;
    // The flag is set before the window is built, which the fixture's ready-made window would not
    // allow.
    state.supervisor_mode = true;
    ScriptedPrompt prompt;
    test::RecordingActions actions;
    MainWindow window(state, prompt, actions);
    window.show();
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("supervisor_mode_label"))->isVisible());
    EXPECT_EQ(line_settings_text(*state.link_settings.line()), QStringLiteral("9600,N,8,2"));
    EXPECT_EQ(state.link_settings.terminator, 10);
}

TEST_F(MainWindowTest, loadingAFileEnablesEveryButtonAndSetsTheCaption) {
    window.main_timer_fired();
    // Two lines hold two cells, so this small file loads with a cfg_size of 2. The answer waits in
    // the prompt until the load asks for a file.
    prompt.answer_file(dir.write(QStringLiteral("shop.cfg"), " 1 \r\n 2 \r\n"));
    click("load_file_button");
    EXPECT_EQ(enabled().size(), std::size(kAllButtons));
    EXPECT_EQ(window.caption(), QStringLiteral("Base: .../shop.cfg"));
    EXPECT_TRUE(state.cfg_loaded);
}

// The title names the file being edited and carries the window-modified mark
// while the configuration holds changes not saved to it.
TEST_F(MainWindowTest, titleFollowsTheFileAndMarksUnsavedChanges) {
    window.main_timer_fired();
    prompt.answer_file(dir.write(QStringLiteral("shop.cfg"), " 1 \r\n 2 \r\n"));
    click("load_file_button");
    // Qt keeps the "[*]" placeholder in windowTitle() whether or not the window is modified; it
    // only decides where the mark is drawn. The state of the mark has to be read from
    // isWindowModified().
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Base: .../shop.cfg[*]"));
    EXPECT_FALSE(window.isWindowModified());

    // As a dialog's OK does.
    actions.then = [this](const QString&) {
        state.cfg_image.set(1, 7);
        state.edited();
    };
    click("rs232_output_button");
    EXPECT_TRUE(window.isWindowModified());

    // The name is given without an extension, and the save adds one: "copy" becomes "copy.cfg" in
    // the caption below.
    prompt.answer_file(dir.path(QStringLiteral("copy")));
    click("save_file_button");
    EXPECT_EQ(window.caption(), QStringLiteral("Base: .../copy.cfg"));
    EXPECT_FALSE(window.isWindowModified());
}

// The window follows the state as it changes, whoever changes it: a load in
// the communications dialog frees the buttons at once, and while the buttons
// are off (the start panel, a flow of the window's own) they stay off.
TEST_F(MainWindowTest, buttonsAndMarkFollowTheStateAsItChanges) {
    test::load_defaults(state);
    // Leaves the default cells in the image but takes back the loaded flag, so the buttons can be
    // seen to wait for the flag and not for the contents.
    state.cfg_loaded = false;
    state.edited();
    EXPECT_TRUE(enabled().empty()) << "the start panel holds them";
    window.main_timer_fired();
    EXPECT_FALSE(button("rs232_output_button")->isEnabled());
    // No method of the window is called here: the state's own notice is enough to free the
    // buttons.
    state.loaded_from_base(97);
    EXPECT_EQ(enabled().size(), std::size(kAllButtons));

    state.cfg_image.set(1, 7);
    EXPECT_FALSE(window.isWindowModified());  // nothing told yet
    state.edited();
    EXPECT_TRUE(window.isWindowModified());
    // Saving makes the file's copy equal to the image again, so the mark goes without any call to
    // edited().
    state.saved_to_file(dir.path(QStringLiteral("a.cfg")));
    EXPECT_FALSE(window.isWindowModified());
}

TEST(MainWindowStart, aFileNamedOnTheCommandLineOpensOnceTheStartPanelIsDone) {
    test::TempFiles dir;
    AppState state;
    ScriptedPrompt prompt;
    test::RecordingActions actions;
    MainWindow window(state, prompt, actions);
    // Only remembers the path. The load waits for main_timer_fired, so the state is still empty
    // after the window is shown.
    window.open_at_start(dir.write(QStringLiteral("shop.cfg"), " 1 \r\n 2 \r\n"));
    window.show();
    EXPECT_FALSE(state.cfg_loaded);
    window.main_timer_fired();
    EXPECT_TRUE(state.cfg_loaded);
    EXPECT_EQ(state.cfg_size, 2);
    EXPECT_EQ(window.caption(), QStringLiteral("Base: .../shop.cfg"));
    EXPECT_TRUE(test::child<QPushButton>(window, "rs232_output_button")->isEnabled());

    // A file that is not there is told, and the program starts empty.
    AppState other;
    // The second window has its own state but shares the prompt, so its message is the last one in
    // the list. It is never shown, and the start-up load runs all the same.
    MainWindow second(other, prompt, actions);
    second.open_at_start(dir.path(QStringLiteral("gone.cfg")));
    second.main_timer_fired();
    EXPECT_FALSE(other.cfg_loaded);
    EXPECT_EQ(prompt.messages().back().text, QStringLiteral("The file doesn't exist !!"));
}

TEST_F(MainWindowTest, cancelledLoadLeavesTheIdleButtons) {
    window.main_timer_fired();
    prompt.answer_cancel();
    click("load_file_button");
    // The same four as after the start panel: a cancelled load puts the buttons back by the state,
    // which is still without a configuration.
    EXPECT_EQ(enabled().size(), 4u);
    EXPECT_FALSE(button("print_configuration_button")->isEnabled());
}

TEST_F(MainWindowTest, exitEndsTheProgramAfterItsQuestions) {
    window.main_timer_fired();
    click("exit_button");
    EXPECT_TRUE(ended);
    // With nothing loaded there is nothing to save, so the exit asks no question at all.
    EXPECT_TRUE(prompt.events().empty());
}

TEST_F(MainWindowTest, closingTheWindowTakesTheExitRoad) {
    window.main_timer_fired();
    state.cfg_size = 1;
    // The cell now differs from the saved copies, which brings up the exit question. cfg_loaded is
    // still false, so the question does not depend on that flag.
    state.cfg_image.set(0, 9);
    // No means leave without saving: the program ends after this single message.
    prompt.answer_no();
    window.close();
    EXPECT_TRUE(ended);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Exit Quayline"));
}

TEST_F(MainWindowTest, exitThatCannotSaveKeepsTheWindowUsable) {
    window.main_timer_fired();
    state.cfg_loaded = true;
    state.cfg_size = 1;
    state.cfg_image.set(0, 9);
    prompt.answer_yes();
    // The folder does not exist, so the save that was agreed to fails. The exit must then be given
    // up, or the changes would be lost, and the buttons must come back on.
    prompt.answer_file(dir.path(QStringLiteral("missing/x.cfg")));
    click("exit_button");
    EXPECT_FALSE(ended);
    EXPECT_TRUE(button("exit_button")->isEnabled());
}

TEST_F(MainWindowTest, progressPanelStandsInPlaceOfAboutAndMovesNothing) {
    window.main_timer_fired();
    window.show();
    const std::string before = test::window_layout(window);
    // Taken while the button is still visible, because its size is needed after the panel has
    // replaced it.
    const QRect about = button("about_button")->geometry();
    window.progress_panel()->show_progress(QStringLiteral("Loading..."));
    EXPECT_TRUE(window.progress_panel()->isVisible());
    EXPECT_FALSE(button("about_button")->isVisible());
    EXPECT_EQ(window.progress_panel()->gauge()->objectName(), QStringLiteral("Gauge"));
    EXPECT_EQ(test::window_layout(window), before);
    // The panel covers the place the About button had.
    const QWidget* panel = window.progress_panel();
    // mapTo puts both rectangles in the window's coordinates, so they can be compared whatever
    // parent each widget has.
    EXPECT_TRUE(
        QRect(panel->mapTo(&window, QPoint(0, 0)), panel->size())
            .contains(QRect(button("about_button")->mapTo(&window, QPoint(0, 0)), about.size())));
    window.progress_panel()->hide_progress();
    EXPECT_TRUE(button("about_button")->isVisible());
    EXPECT_EQ(test::window_layout(window), before);
}

TEST_F(MainWindowTest, eachTaskButtonOpensItsWindow) {
    // Set before the start panel ends, so that main_timer_fired already finds a configuration and
    // enables all the task buttons.
    state.cfg_loaded = true;
    window.main_timer_fired();
    const std::pair<const char*, const char*> buttons[] = {
        {"system_command_button", "system_command"},
        {"interface_programming_button", "interface_programming"},
        {"serial_number_button", "serial_number"},
        {"rs232_output_button", "rs232_output"},
        {"data_format_button", "data_format"},
        {"communications_button", "communications"},
        {"about_button", "about"},
        {"print_configuration_button", "print_configuration"},
    };
    for (const auto& [name, action] : buttons) {
        // Cleared for each button, so the exact comparison below also catches an action that is
        // called twice or a second one called along with it.
        actions.called.clear();
        click(name);
        EXPECT_EQ(actions.called, QStringList{QLatin1String(action)}) << name;
    }
}

// The keyboard starts on the first button that can be pressed, and Tab goes
// down the left column, then the right one, with Exit last.
TEST(MainWindowKeys, tabFollowsTheColumnsWithExitLast) {
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        AppState state;
        state.cfg_loaded = loaded;
        ScriptedPrompt prompt;
        test::RecordingActions actions;
        MainWindow window(state, prompt, actions);
        // Keyboard focus exists only in an active window, so a plain show() would not be enough
        // for Tab to work.
        test::show_active(window);
        window.main_timer_fired();
        QStringList order{test::focus_name()};
        // The first stop is noted before the loop, so twelve presses reach the thirteenth and last
        // stop of the loaded window. Without a configuration there are five stops, and the fifth
        // press comes back to the first and ends the loop.
        for (int i = 0; i < 12; ++i) {
            test::press(Qt::Key_Tab);
            if (test::focus_name() == order.first()) break;
            order << test::focus_name();
        }
        EXPECT_EQ(
            order,
            loaded ? QStringList({"system_command_button", "interface_programming_button",
                                  "serial_number_button", "rs232_output_button",
                                  "data_format_button", "communications_button", "load_file_button",
                                  "save_file_button", "about_button", "print_configuration_button",
                                  "compare_button", "trace_button", "exit_button"})
                   : QStringList({"communications_button", "load_file_button", "about_button",
                                  "trace_button", "exit_button"}));
    }
}

TEST(MainWindowBench, productionInSupervisorModeOnlyWithTheMainWindowAtRest) {
    for (const bool supervisor : {false, true}) {
        SCOPED_TRACE(supervisor);
        AppState state;
        state.supervisor_mode = supervisor;
        ScriptedPrompt prompt;
        test::RecordingActions actions;
        MainWindow window(state, prompt, actions);
        window.show();
        window.main_timer_fired();
        auto* production = test::child<QPushButton>(window, "production_button");
        EXPECT_EQ(production->isVisible(), supervisor);
        EXPECT_EQ(production->text(), QStringLiteral("Pr&oduction..."));
        // Compare needs a configuration; the trace is there from the start.
        EXPECT_EQ(test::child<QPushButton>(window, "compare_button")->text(),
                  QStringLiteral("Co&mpare..."));
        EXPECT_FALSE(test::child<QPushButton>(window, "compare_button")->isEnabled());
        // Pressed while nothing is loaded, to show that the trace needs no configuration. It stays
        // first in the recorded list that is checked further down.
        test::click(window, "trace_button");
        if (!supervisor) continue;
        state.cfg_loaded = true;
        // The flag was written directly, with no notice sent, so the window must be told to look
        // at the state again.
        window.enable_main_buttons();
        test::click(window, "production_button");
        EXPECT_EQ(actions.called, QStringList({"exchange_trace", "production"}));
        // The recorder noted which buttons were enabled at the moment production was called; the
        // window has to turn them off before it calls the action.
        EXPECT_TRUE(actions.enabled_during_production.isEmpty())
            << actions.enabled_during_production.join(' ').toStdString();
        // Every button is back as it was, printing the loaded configuration too.
        for (const char* name : {"communications_button", "print_configuration_button",
                                 "about_button", "compare_button"})
            EXPECT_TRUE(test::child<QPushButton>(window, name)->isEnabled()) << name;
        test::click(window, "compare_button");
        // The list was not cleared after the earlier clicks, so only its last entry belongs to
        // this one.
        EXPECT_EQ(actions.called.last(), QStringLiteral("compare"));
    }
}

}  // namespace
}  // namespace quayline
