#include "app/wiring.h"

#include <memory>

#include "core/main_window.h"
#include "link/link_wiring.h"
#include "platform/program_folder.h"
#include "sheets/locate_browser_dialog.h"
#include "sheets/print_configuration_flow.h"

namespace quayline {

namespace {

// Programming sheets: Print Configuration and the exit flow's removal offer.
struct SheetWiring {
    explicit SheetWiring(Prompt& prompt) : locator(folder, prompt) {}
    QString folder = program_folder();
    ProcessBrowserLauncher launcher;
    QtImageClipboard clipboard;
    DialogBrowserLocator locator;
};

void wire_sheets(MainWindow& window, AppState& state, Prompt& prompt) {
    // Shared by the two handlers, so it lives as long as the window holds them.
    auto sheets = std::make_shared<SheetWiring>(prompt);
    window.actions().print_configuration = [sheets, &state, &prompt, &window] {
        print_configuration(state, prompt,
                            {.program_folder = sheets->folder,
                             .launcher = sheets->launcher,
                             .clipboard = sheets->clipboard,
                             .locator = sheets->locator,
                             .parent = &window});
    };
    window.hooks().offer_sheet_removal = [sheets, &state, &prompt, &window] {
        offer_sheet_removal(state, prompt, sheets->folder, &window);
    };
}

}  // namespace

void wire_main_window(MainWindow& window, AppState& state, Prompt& prompt) {
    // Each subsystem that brings a window or an operation registers it here.
    wire_sheets(window, state, prompt);
    wire_link(window, state, prompt);
}

}  // namespace quayline
