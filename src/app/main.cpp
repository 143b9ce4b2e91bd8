/*
 * Sets up the application, builds its long-lived objects as locals of main and runs the event loop
 * until the program quits. The state takes its flags and start-up data before the window is made,
 * because the window's constructor reads supervisor_mode from it. The window keeps references to
 * the state, the prompt and the actions, so it is declared after them and destroyed before them.
 */
#include <QApplication>
#include <QIcon>

#include "app/main_window.h"
#include "app/wiring.h"
#include "catalogue/catalogue_files.h"
#include "core/app_state.h"
#include "core/command_line.h"
#include "platform/file_replace.h"
#include "platform/program_folder.h"
#include "platform/qt_prompt.h"

int main(int argc, char* argv[]) {
    quayline::report_file_size_limit_as_write_failure();
    QApplication app(argc, argv);
    QApplication::setApplicationName(quayline::kApplicationName);
    QApplication::setWindowIcon(
        QIcon(quayline::shipped_file(quayline::shipped_data_folder(), quayline::kProgramIconFile)));

    quayline::AppState state;
    const auto flags = quayline::parse_command_line(QApplication::arguments().mid(1));
    state.supervisor_mode = flags.supervisor_mode;
    state.test_mode = flags.test_mode;
    quayline::start_up(state);
    // A demonstration starts with the simulated base's port already chosen.
    if (const int port = qEnvironmentVariableIntValue("QUAYLINE_START_PORT");
        port >= 1 && port <= 4)
        state.link_settings.port = static_cast<std::int16_t>(port);

    quayline::FolderMemory folders(quayline::program_settings_path());
    quayline::QtPrompt prompt(folders);
    quayline::ProgramActions actions(state, prompt);
    quayline::MainWindow window(state, prompt, actions);
    // Only stores the name; main_timer_fired opens the file later, from inside exec().
    window.open_at_start(flags.cfg_file);
    window.show();
    return QApplication::exec();
}
