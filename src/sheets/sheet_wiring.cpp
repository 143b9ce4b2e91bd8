/*
 * Holds what the sheet features need between calls and passes it, with the main window as parent,
 * to the free functions that print a configuration and offer the removal of sheet folders.
 */
#include "sheets/sheet_wiring.h"

#include "core/main_window.h"
#include "platform/program_folder.h"

namespace quayline {

// locator_ is built from program_folder_, which must therefore be declared before it.
SheetWindows::SheetWindows(AppState& state, Prompt& prompt)
    : state_(state),
      prompt_(prompt),
      program_folder_(program_folder()),
      locator_(program_folder_, prompt) {}

void SheetWindows::print_configuration(MainWindow& window) {
    // Without the qualifier the name would find this method.
    quayline::print_configuration(state_, prompt_,
                                  {.program_folder = program_folder_,
                                   .launcher = launcher_,
                                   .clipboard = clipboard_,
                                   .locator = locator_,
                                   .parent = &window});
}

void SheetWindows::offer_sheet_removal(MainWindow& window) {
    quayline::offer_sheet_removal(state_, prompt_, program_folder_, &window);
}

}  // namespace quayline
