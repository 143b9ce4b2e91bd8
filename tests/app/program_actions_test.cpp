#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "app/wiring.h"
#include "support/recording_actions.h"
#include "support/scripted_prompt.h"
#include "support/state_fixtures.h"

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
        {&ProgramActions::interface_programming, "Interface Programming"},
        {&ProgramActions::serial_number, "Base Station Serial Number"},
        {&ProgramActions::rs232_output, "RS232 Output Parameters"},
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

// "&Data Format" opens the data format window over the main window.
TEST(ProgramActions, dataFormatButtonOpensTheDataFormatWindow) {
    AppState state;
    test::load_defaults(state);
    ScriptedPrompt prompt;
    ProgramActions actions(state, prompt);
    MainWindow window(state, prompt, actions);
    window.show();
    window.enable_main_buttons();
    auto* button = window.findChild<QPushButton*>(QStringLiteral("Cmd_data_format"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QString opened;
    QTimer::singleShot(0, qApp, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        opened = w->objectName() + QLatin1Char(' ') + w->windowTitle();
        EXPECT_EQ(w->parentWidget(), &window);
        w->findChild<QPushButton*>(QStringLiteral("cmd_cancelformat"))->click();
    });
    button->click();
    EXPECT_EQ(opened, QStringLiteral("frm_format DATA FORMAT"));
    EXPECT_TRUE(prompt.messages().empty());
}

}  // namespace
}  // namespace quayline
