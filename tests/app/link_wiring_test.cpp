#include "app/link_wiring.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "app/main_window.h"
#include "support/recording_actions.h"
#include "support/scripted_prompt.h"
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
    qputenv("QUAYLINE_COM4", "/nonexistent/tty");
    const Status sent = link.save_to_base(window);
    ASSERT_FALSE(sent.ok());
    EXPECT_EQ(sent.reason(),
              QStringLiteral("Sorry, can't open COM4\rPlease, review configuration and retry"));
    qunsetenv("QUAYLINE_COM4");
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
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("cmd_about"))->isVisible());
    progress.hide_progress();
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cmd_about"))->isVisible());
}

}  // namespace
}  // namespace quayline
