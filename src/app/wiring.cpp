#include "app/wiring.h"

#include "dialogs/rs232_output_dialog.h"
#include "format/data_format_dialog.h"

namespace quayline {

ProgramActions::ProgramActions(AppState& state, Prompt& prompt)
    : state_(state),
      prompt_(prompt),
      link_(state, prompt),
      sheets_(state, prompt),
      terminal_catalogue_(prompt) {}

void ProgramActions::not_available(const QString& title) {
    prompt_.beep();
    prompt_.tell(title, QStringLiteral("This window is not available yet."),
                 PromptIcon::Information);
}

void ProgramActions::system_command(MainWindow& window) { link_.system_command(window); }

void ProgramActions::interface_programming(MainWindow& window) {
    InterfaceDialog dialog(state_, terminal_catalogue_, &window);
    dialog.exec();
}

void ProgramActions::serial_number(MainWindow&) {
    not_available(QStringLiteral("Base Station Serial Number"));
}

void ProgramActions::rs232_output(MainWindow& window) {
    Rs232OutputDialog dialog(state_, &window);
    dialog.exec();
}

void ProgramActions::data_format(MainWindow& window) {
    DataFormatDialog dialog(state_, prompt_, &window);
    dialog.exec();
}

void ProgramActions::communications(MainWindow& window) { link_.communications(window); }

void ProgramActions::about(MainWindow&) { not_available(QStringLiteral("About")); }

void ProgramActions::print_configuration(MainWindow& window) {
    sheets_.print_configuration(window);
}

Status ProgramActions::save_to_base(MainWindow& window) { return link_.save_to_base(window); }

void ProgramActions::offer_sheet_removal(MainWindow& window) {
    sheets_.offer_sheet_removal(window);
}

}  // namespace quayline
