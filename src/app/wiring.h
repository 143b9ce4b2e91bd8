/*
 * Declares the object behind the main window's buttons, which gathers the link, sheet and
 * catalogue windows under one interface. These are members, so what they hold lasts from one press
 * to the next. The main window is passed to each call and not stored, which lets this object be
 * made first and handed to the window's constructor.
 */
#pragma once

#include <memory>

#include "app/link_wiring.h"
#include "app/main_window.h"
#include "app/sheet_wiring.h"
#include "base/prompt.h"
#include "catalogue/terminal_dialog.h"
#include "core/app_state.h"

namespace quayline {

// What the main window's buttons open: each subsystem's windows.
class ProgramActions final : public MainWindowActions {
public:
    // Both arguments are kept by reference and must outlive this object.
    ProgramActions(AppState& state, Prompt& prompt);

    void system_command(MainWindow& window) override;
    void interface_programming(MainWindow& window) override;
    void serial_number(MainWindow& window) override;
    void rs232_output(MainWindow& window) override;
    void data_format(MainWindow& window) override;
    void communications(MainWindow& window) override;
    void about(MainWindow& window) override;
    void print_configuration(MainWindow& window) override;
    void compare(MainWindow& window) override;
    void exchange_trace(MainWindow& window) override;
    void production(MainWindow& window) override;
    Status save_to_base(MainWindow& window) override;
    void offer_sheet_removal(MainWindow& window) override;

private:
    AppState& state_;
    Prompt& prompt_;
    LinkWindows link_windows_;
    SheetWindows sheet_windows_;
    // "&Terminal Type" of the interface dialog.
    TerminalCatalogueWindow terminal_catalogue_;
};

}  // namespace quayline
