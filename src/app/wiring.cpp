#include "app/wiring.h"

#include <memory>

#include "core/main_window.h"
#include "platform/program_folder.h"
#include "sheets/print_configuration_flow.h"
#include "link/link_wiring.h"

namespace quayline {

namespace {

// Programming sheets: Print Configuration and the exit flow's removal offer.
struct SheetWiring {
    ProcessBrowserLauncher launcher;
    QtImageClipboard clipboard;
    SheetServices services;
};

void wire_sheets(MainWindow& window, AppState& state, Prompt& prompt) {
    // Shared by the two handlers, so it lives as long as the window holds them.
    auto sheets = std::make_shared<SheetWiring>();
    sheets->services.program_folder = program_folder();
    sheets->services.launcher = &sheets->launcher;
    sheets->services.clipboard = &sheets->clipboard;
    sheets->services.parent = &window;
    window.actions().print_configuration = [sheets, &state, &prompt] {
        print_configuration(state, prompt, sheets->services);
    };
    window.hooks().offer_sheet_removal = [sheets, &state, &prompt, &window] {
        offer_sheet_removal(state, prompt, sheets->services.program_folder, &window);
    };
}

}  // namespace

void wire_main_window(MainWindow& window, AppState& state, Prompt& prompt) {
    // Each subsystem that brings a window or an operation registers it here.
    wire_sheets(window, state, prompt);
    wire_link(window, state, prompt);
}

}  // namespace quayline
