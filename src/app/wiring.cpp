/*
 * Carries out the main window's button presses, either by opening a dialog here or by passing the
 * call to the link or sheet windows. The dialogs opened here are locals with the main window as
 * parent, and exec() returns only when they are closed. A press is therefore finished when its
 * method returns, which is what the window's focus return counts on.
 */
#include "app/wiring.h"

#include "catalogue/catalogue_files.h"
#include "dialogs/about_dialog.h"
#include "dialogs/rs232_output_dialog.h"
#include "dialogs/serial_number_dialog.h"
#include "format/data_format_dialog.h"

namespace quayline {

ProgramActions::ProgramActions(AppState& state, Prompt& prompt)
    : state_(state),
      prompt_(prompt),
      link_windows_(state, prompt),
      sheet_windows_(state, prompt),
      terminal_catalogue_(state, prompt) {
    // On first start the shipped catalogue, cable drawings and logo are put
    // in the program folder, where the catalogue and the sheets look.
    (void)catalogue_folders();
}

void ProgramActions::system_command(MainWindow& window) { link_windows_.system_command(window); }

void ProgramActions::interface_programming(MainWindow& window) {
    // The catalogue window is a member, so each interface dialog is given the same one.
    InterfaceDialog dialog(state_, terminal_catalogue_, &window);
    dialog.exec();
}

void ProgramActions::serial_number(MainWindow& window) {
    SerialNumberDialog dialog(state_, prompt_, &window);
    dialog.exec();
}

void ProgramActions::rs232_output(MainWindow& window) {
    Rs232OutputDialog dialog(state_, &window);
    dialog.exec();
}

void ProgramActions::data_format(MainWindow& window) {
    DataFormatDialog dialog(state_, prompt_, &window);
    dialog.exec();
}

void ProgramActions::communications(MainWindow& window) { link_windows_.communications(window); }

void ProgramActions::about(MainWindow& window) {
    // The same icon file that main sets as the application's window icon.
    AboutDialog dialog(shipped_file(shipped_data_folder(), kProgramIconFile), &window);
    dialog.exec();
}

void ProgramActions::print_configuration(MainWindow& window) {
    sheet_windows_.print_configuration(window);
}

void ProgramActions::compare(MainWindow& window) { link_windows_.compare(window); }

void ProgramActions::exchange_trace(MainWindow& window) { link_windows_.exchange_trace(window); }

void ProgramActions::production(MainWindow& window) { link_windows_.production(window); }

// The last steps of a path that starts in the file and exit flows: they call MainWindow's own
// save_to_base, which calls this with the window, and the link's status goes back to them
// unchanged.
Status ProgramActions::save_to_base(MainWindow& window) {
    return link_windows_.save_to_base(window);
}

void ProgramActions::offer_sheet_removal(MainWindow& window) {
    sheet_windows_.offer_sheet_removal(window);
}

}  // namespace quayline
