/*
 * Works out which controls of the interface dialog apply to the selected terminal.
 * apply_terminal_code tries RS485 mode, then the special codes, and takes what is left as a
 * catalogue terminal. Each path starts from the view's defaults, with the keyboard groups
 * disabled, and turns on what applies.
 */
#include "catalogue/interface_terminal_code.h"

#include "core/memory_map.h"

namespace quayline {

namespace {

const QString kTerminalCaption = QStringLiteral("&Terminal Type");

}  // namespace

QString special_interface_name(int code) {
    switch (code) {
        case cells::kTerminalWandCode39:
            return QStringLiteral("WAND EMULATION AS CODE 39");
        case cells::kTerminalWandAsRead:
            return QStringLiteral("WAND EMULATION AS READ");
        case cells::kTerminalOpos:
            return QStringLiteral("OPOS");
        case cells::kTerminalUsbWedge:
            return QStringLiteral("USB WEDGE");
        case cells::kTerminalBx6601:
            return QStringLiteral("BX6601/3");
        case cells::kTerminalRs232Output:
            return QStringLiteral("RS232 OUTPUT");
        default:
            return {};
    }
}

TerminalCodeView apply_terminal_code(AppState& state) {
    TerminalCodeView view;
    view.terminal_caption = kTerminalCaption;
    // Tested before the code is read, because this mode overrides whatever cell 0 holds. It also
    // locks the terminal button.
    if (state.rs485_mode) {
        state.terminal_name = QStringLiteral("RS485 MASTER/SLAVE");
        view.interface_name = state.terminal_name;
        view.terminal_enabled = false;
        return view;
    }
    const int code = state.cfg_image.value(cells::kTerminalNumber);
    // An empty name is the sign that the code is not a special interface.
    if (const QString special = special_interface_name(code); !special.isEmpty()) {
        state.terminal_name = special;
        view.interface_name = special;
        // The USB wedge still takes a keyboard country and an end-of-message
        // key, chosen from its own short set of options.
        if (code == cells::kTerminalUsbWedge) {
            view.usb_wedge = true;
            view.country_enabled = true;
            view.end_of_message_enabled = true;
        }
        return view;
    }
    // The name comes from the state here, so it must have been set when the terminal was chosen;
    // the caption adds the code, as in "&Terminal Type : 12".
    view.interface_name = state.terminal_name;
    view.terminal_caption = kTerminalCaption + QStringLiteral(" : ") + QString::number(code);
    view.country_enabled = true;
    view.end_of_message_enabled = true;
    view.key_list_enabled = true;
    view.keyboard_options_enabled = true;
    view.auto_caps_enabled = code == cells::kTerminalAutoCaps;
    return view;
}

}  // namespace quayline
