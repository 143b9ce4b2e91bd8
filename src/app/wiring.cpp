#include "app/wiring.h"

namespace quayline {

ProgramActions::ProgramActions(AppState& state, Prompt& prompt)
    : state_(state), prompt_(prompt), link_(state, prompt), sheets_(state, prompt) {}

void ProgramActions::not_available(const QString& title) {
    prompt_.beep();
    prompt_.tell(title, QStringLiteral("This window is not available yet."),
                 PromptIcon::Information);
}

void ProgramActions::system_command(MainWindow& window) { link_.system_command(window); }

void ProgramActions::interface_programming(MainWindow&) {
    not_available(QStringLiteral("Interface Programming"));
}

void ProgramActions::serial_number(MainWindow&) {
    not_available(QStringLiteral("Base Station Serial Number"));
}

void ProgramActions::rs232_output(MainWindow&) {
    not_available(QStringLiteral("RS232 Output Parameters"));
}

void ProgramActions::data_format(MainWindow&) { not_available(QStringLiteral("Data Format")); }

void ProgramActions::communications(MainWindow& window) { link_.communications(window); }

void ProgramActions::about(MainWindow&) { not_available(QStringLiteral("About")); }

void ProgramActions::print_configuration(MainWindow& window) {
    sheets_.print_configuration(window);
}

BaseSendResult ProgramActions::save_to_base(MainWindow& window) {
    return link_.save_to_base(window);
}

void ProgramActions::offer_sheet_removal(MainWindow& window) {
    sheets_.offer_sheet_removal(window);
}

}  // namespace quayline
