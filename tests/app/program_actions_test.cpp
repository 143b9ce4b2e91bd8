#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/wiring.h"
#include "support/scripted_prompt.h"
#include "support/state_fixtures.h"
#include "support/temp_files.h"
#include "support/widgets.h"

namespace quayline {
namespace {

// "&RS232 Output Parameters", "&Interface Programming" and "&Data Format" open
// their dialogs modally over the main window; Cancel leaves the image as it was.
TEST(ProgramActions, parameterButtonsOpenTheirDialogs) {
    AppState state;
    test::load_defaults(state);
    ScriptedPrompt prompt;
    ProgramActions actions(state, prompt);
    MainWindow window(state, prompt, actions);
    window.main_timer_fired();  // the start panel's end
    const ConfigImage before = state.cfg_image;
    const struct {
        const char* button;
        const char* dialog;
        const char* cancel;
    } cases[] = {{"rs232_output_button", "rs232_output_dialog", "cancel_button"},
                 {"interface_programming_button", "FRM_WEDGE", "CMD_CANCEL_WEDGE"},
                 {"data_format_button", "frm_format", "cmd_cancelformat"}};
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

// Presses `button` of `window` and gives the design name of the modal window
// it opens; `inside` runs while that window is open, then it is closed.
QString opens(QWidget& window, const char* button,
              const std::function<void(QWidget&)>& inside = {}) {
    QString name;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        name = modal->objectName();
        if (inside) inside(*modal);
        modal->close();
    });
    auto* b = test::child<QPushButton>(window, button);
    EXPECT_TRUE(b && b->isEnabled()) << button;
    if (b) b->click();
    return name;
}

TEST(ProgramActions, buttonsOpenTheSerialNumberAboutAndTerminalCatalogue) {
    test::TempFiles home;
    qputenv("QUAYLINE_HOME", home.path(QString()).toLocal8Bit());
    AppState state;
    test::load_defaults(state);
    ScriptedPrompt prompt;
    ProgramActions actions(state, prompt);
    // First start: the catalogue is in the program folder.
    EXPECT_FALSE(home.read(QStringLiteral("terminal.txt")).isEmpty());
    MainWindow window(state, prompt, actions);
    window.main_timer_fired();  // the start panel's end
    EXPECT_EQ(opens(window, "serial_number_button"), QStringLiteral("serial_number_dialog"));
    EXPECT_EQ(opens(window, "about_button"), QStringLiteral("about_dialog"));
    QString catalogue;
    EXPECT_EQ(opens(window, "interface_programming_button",
                    [&catalogue](QWidget& wedge) { catalogue = opens(wedge, "cmd_terminal"); }),
              QStringLiteral("FRM_WEDGE"));
    EXPECT_EQ(catalogue, QStringLiteral("frm_terminal"));
    EXPECT_TRUE(prompt.messages().empty());
    qunsetenv("QUAYLINE_HOME");
}

}  // namespace
}  // namespace quayline
