#pragma once

#include <QString>

#include "core/app_state.h"

namespace quayline {

// How the interface dialog shows the terminal that cell 0 and the RS485 mode
// select: the name panel, the "&Terminal Type" button and which groups of
// keyboard options apply to it.
struct TerminalCodeView {
    QString interface_name;                 // p3d_nameter
    QString terminal_caption;               // cmd_terminal
    bool terminal_enabled = true;           // cmd_terminal
    bool country_enabled = false;           // frm3d_country
    bool end_of_message_enabled = false;    // the options of frm3d_endofmessage
    bool key_list_enabled = false;          // cmb_eomwedge
    bool keyboard_options_enabled = false;  // Caps Lock, control, keypad and ALT
    bool auto_caps_enabled = false;         // chk3d_autocaps
    bool usb_wedge = false;                 // end-of-message option 3 reads "BS", option 5 hidden
};

// The interface name of a terminal code that is not a keyboard-wedge terminal
// ("USB WEDGE" for 253); empty for a catalogue terminal.
QString special_interface_name(int code);

// Reads cell 0 and rs485_mode. For the RS485 mode and the special interfaces
// it also sets terminal_name to the interface name; a keyboard-wedge terminal
// keeps the name its catalogue entry gave. Called when the interface dialog
// opens and after the terminal catalogue has written cell 0.
TerminalCodeView apply_terminal_code(AppState& state);

}  // namespace quayline
