#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "app/wiring.h"
#include "support/recording_actions.h"
#include "support/scripted_prompt.h"
#include "support/state_fixtures.h"
#include "support/widgets.h"

namespace quayline {
namespace {

// A button whose window the program does not have yet tells the user so,
// instead of doing nothing.
TEST(ProgramActions, aWindowStillToComeSaysSo) {
    AppState state;
    ScriptedPrompt prompt;
    ProgramActions actions(state, prompt);
    test::RecordingActions stand_in;
    MainWindow window(state, prompt, stand_in);
    const std::pair<void (ProgramActions::*)(MainWindow&), const char*> pending[] = {
        {&ProgramActions::serial_number, "Base Station Serial Number"},
        {&ProgramActions::about, "About"},
    };
    for (const auto& [open, title] : pending) {
        prompt.clear();
        (actions.*open)(window);
        ASSERT_EQ(prompt.messages().size(), 1u) << title;
        EXPECT_EQ(prompt.messages()[0].title, QLatin1String(title));
        EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("This window is not available yet."));
        EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Information);
        EXPECT_EQ(prompt.beeps(), 1);
    }
}

// "&RS232 Output Parameters", "&Interface Programming" and "&Data Format" open
// their dialogs modally over the main window; Cancel leaves the image as it was.
TEST(ProgramActions, parameterButtonsOpenTheirDialogs) {
    AppState state;
    test::load_defaults(state);
    ScriptedPrompt prompt;
    ProgramActions actions(state, prompt);
    MainWindow window(state, prompt, actions);
    window.enable_main_buttons();
    const ConfigImage before = state.cfg_image;
    const struct {
        const char* button;
        const char* dialog;
        const char* cancel;
    } cases[] = {{"Cmd_rs232", "FRM_PARAMS_RS", "cmd_cancelrs"},
                 {"Cmd_Wedge", "FRM_WEDGE", "CMD_CANCEL_WEDGE"},
                 {"Cmd_data_format", "frm_format", "cmd_cancelformat"}};
    for (const auto& c : cases) {
        QString opened;
        QWidget* parent = nullptr;
        // Runs once the dialog's own event loop is going.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            opened = modal->objectName();
            parent = modal->parentWidget();
            test::click(*modal, c.cancel);
        });
        test::click(window, c.button);
        EXPECT_EQ(opened, QLatin1String(c.dialog));
        EXPECT_EQ(parent, &window);
    }
    EXPECT_EQ(state.cfg_image, before);
    EXPECT_TRUE(prompt.messages().empty());
}

}  // namespace
}  // namespace quayline
