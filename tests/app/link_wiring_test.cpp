/*
 * Runs a real MainWindow and LinkWindows over one AppState, with scripted prompts in place of
 * message boxes and recorded actions in place of dialogs. The cases follow a store to the base
 * whose port cannot be opened, the progress panel that takes the place of the About button, and a
 * full store against a simulated base while a timer watches the buttons. The device behind a COM
 * number is read from a process-wide environment variable, so it must be set before the store and
 * is cleared after it.
 */
#include "app/link_wiring.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "support/basesim_process.h"
#include "support/recording_actions.h"
#include "support/scripted_prompt.h"
#include "support/state_fixtures.h"
#include "toolkit/progress_panel.h"

namespace quayline {
namespace {

TEST(LinkWiring, exitFlowSendsToTheBaseAndHearsOfAPortFailure) {
    AppState state;
    ScriptedPrompt prompt;
    test::RecordingActions actions;
    MainWindow window(state, prompt, actions);
    LinkWindows link(state, prompt);
    state.link_settings.port = 4;
    // Port 4 resolves to this path, which does not exist, so the open fails the same way with or
    // without serial hardware.
    qputenv("QUAYLINE_COM4", "/nonexistent/tty");
    const Status sent = link.save_to_base(window);
    ASSERT_FALSE(sent.ok());
    EXPECT_EQ(sent.reason(),
              QStringLiteral("Sorry, can't open COM4\rPlease, review configuration and retry"));
    qunsetenv("QUAYLINE_COM4");
    // The failure comes back only in the returned Status; the store itself asks and shows nothing.
    EXPECT_TRUE(prompt.events().empty());
}

TEST(LinkWiring, mainWindowPanelCarriesTheCaptionInPlaceOfAbout) {
    AppState state;
    ScriptedPrompt prompt;
    test::RecordingActions actions;
    MainWindow window(state, prompt, actions);
    window.show();
    window.main_timer_fired();
    ProgressReporter& progress = *window.progress_panel();
    progress.show_progress(QStringLiteral("Storing..."));
    EXPECT_TRUE(window.progress_panel()->isVisible());
    EXPECT_EQ(window.progress_panel()->title(), QStringLiteral("Storing..."));
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("about_button"))->isVisible());
    progress.hide_progress();
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("about_button"))->isVisible());
}

// While the exit's store runs, no button of the main window takes a click:
// a sheet opened then would hold the store until it closed.
TEST(LinkWiring, noButtonTakesAClickWhileTheStoreRuns) {
    if (!test::BaseSimProcess::available()) GTEST_SKIP() << "no pseudo-terminals here";
    test::BaseSimProcess sim;
    const QString device = sim.start({});
    ASSERT_FALSE(device.isEmpty());
    qputenv("QUAYLINE_COM1", device.toLocal8Bit());
    AppState state;
    test::load_defaults(state);
    state.link_settings.port = 1;
    ScriptedPrompt prompt;
    test::RecordingActions actions;
    MainWindow window(state, prompt, actions);
    window.show();
    window.main_timer_fired();
    LinkWindows link(state, prompt);

    int looked_during_store = 0;
    QStringList clickable;
    QTimer look;
    // Ticks arrive only because the store keeps an event loop turning inside save_to_base. Those
    // outside the time the panel is up are ignored.
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!window.progress_panel()->isVisible()) return;
        ++looked_during_store;
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->isEnabled()) clickable << b->objectName();
    });
    look.start(10);
    EXPECT_TRUE(link.save_to_base(window).ok());
    look.stop();
    qunsetenv("QUAYLINE_COM1");
    // Without at least one look during the store, the empty list checked next would prove nothing.
    EXPECT_GT(looked_during_store, 0);
    EXPECT_TRUE(clickable.isEmpty()) << clickable.join(' ').toStdString();
    // Afterwards every button is as it was.
    EXPECT_TRUE(
        window.findChild<QPushButton*>(QStringLiteral("print_configuration_button"))->isEnabled());
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("exit_button"))->isEnabled());
}

}  // namespace
}  // namespace quayline
