#include <gtest/gtest.h>

#include "app/wiring.h"
#include "support/recording_actions.h"
#include "support/scripted_prompt.h"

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
        {&ProgramActions::data_format, "Data Format"},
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

}  // namespace
}  // namespace quayline
