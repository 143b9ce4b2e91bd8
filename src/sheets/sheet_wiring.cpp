#include "sheets/sheet_wiring.h"

#include "core/main_window.h"
#include "platform/program_folder.h"

namespace quayline {

SheetWindows::SheetWindows(AppState& state, Prompt& prompt) : state_(state), prompt_(prompt) {
    services_.program_folder = program_folder();
    services_.launcher = &launcher_;
    services_.clipboard = &clipboard_;
}

void SheetWindows::print_configuration(MainWindow& window) {
    services_.parent = &window;
    quayline::print_configuration(state_, prompt_, services_);
}

void SheetWindows::offer_sheet_removal(MainWindow& window) {
    quayline::offer_sheet_removal(state_, prompt_, services_.program_folder, &window);
}

}  // namespace quayline
