/*
 * Connects the main window's print and sheet-removal steps to the functions that carry them out,
 * lending both the program folder looked up once at construction.
 */
#include "app/sheet_wiring.h"

#include "app/main_window.h"
#include "platform/program_folder.h"
#include "sheets/print_configuration_flow.h"

namespace quayline {

// program_folder_ is declared before browser_locator_, so it is already filled when the locator is
// built from it; keep that order.
SheetWindows::SheetWindows(AppState& state, Prompt& prompt)
    : state_(state),
      prompt_(prompt),
      program_folder_(program_folder()),
      browser_locator_(program_folder_, prompt) {}

void SheetWindows::print_configuration(MainWindow& window) {
    // Qualified because the method hides the free function of the same name.
    quayline::print_configuration(state_, prompt_,
                                  {.program_folder = program_folder_,
                                   .launcher = browser_launcher_,
                                   .clipboard = clipboard_,
                                   .locator = browser_locator_,
                                   .parent = &window});
}

void SheetWindows::offer_sheet_removal(MainWindow& window) {
    quayline::offer_sheet_removal(state_, prompt_, program_folder_, &window);
}

}  // namespace quayline
