#pragma once

#include <memory>

#include "catalogue/interface_dialog.h"
#include "core/app_state.h"
#include "core/main_window.h"
#include "link/link_wiring.h"
#include "platform/prompt.h"
#include "sheets/sheet_wiring.h"

namespace quayline {

// What the main window's buttons open: each subsystem's windows, or a notice
// for a window the program does not have yet.
class ProgramActions final : public MainWindowActions {
public:
    ProgramActions(AppState& state, Prompt& prompt);

    void system_command(MainWindow& window) override;
    void interface_programming(MainWindow& window) override;
    void serial_number(MainWindow& window) override;
    void rs232_output(MainWindow& window) override;
    void data_format(MainWindow& window) override;
    void communications(MainWindow& window) override;
    void about(MainWindow& window) override;
    void print_configuration(MainWindow& window) override;
    Status save_to_base(MainWindow& window) override;
    void offer_sheet_removal(MainWindow& window) override;

private:
    // A button whose window is still to come says so.
    void not_available(const QString& title);

    AppState& state_;
    Prompt& prompt_;
    LinkWindows link_;
    SheetWindows sheets_;
    // "&Terminal Type" of the interface dialog, until the program has its catalogue.
    TerminalCatalogueNotice terminal_catalogue_;
};

}  // namespace quayline
