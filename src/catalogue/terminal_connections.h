#pragma once

#include <array>
#include <optional>

#include "core/memory_map.h"

namespace quayline {

// The connections the catalogue offers besides its terminals: what each
// writes to the terminal cell and what the window shows for it.
struct SpecialConnection {
    int code;                    // the terminal cell
    const char* caption;         // the option
    const char* terminal_panel;  // "Selected:" terminal
    const char* cable_panel;
    const char* notes;
    const char* terminal_name;  // kept as the program's terminal name on OK
    bool eml;                   // enables "EML"
    bool speed;                 // enables the wand speed
};

inline constexpr std::array<SpecialConnection, 6> kSpecialConnections = {{
    {cells::kTerminalRs232Output, "RS232 Output", "RS232 OUTPUT", "K-27", "", "RS232 OUTPUT", true,
     false},
    {cells::kTerminalWandAsRead, "Wand emulation same as read", "WAND AS READ", "", "",
     "WAND EMULATION AS READ", false, true},
    {cells::kTerminalWandCode39, "Wand emulation as CODE 39", "WAND AS CODE 39", "", "",
     "WAND EMULATION AS CODE 39", false, true},
    {cells::kTerminalBx6601, "Corvid BX601/3", "BX6601/3", "K-27", "JP2(1-2),POWER SUPPLY",
     "BX6601/3", false, false},
    {cells::kTerminalUsbWedge, "KD300 USB Wedge Converter", "USB Wedge", "????", "POWER SUPPLY",
     "USB WEDGE", false, false},
    {cells::kTerminalOpos, "OPOS", "OPOS", "K-27", "S-T,Q-R,K-27(DB9),POWER SUPPLY", "OPOS", false,
     false},
}};

// The option that writes `code`, if any.
constexpr std::optional<int> special_connection_for(int code) {
    for (int i = 0; i < static_cast<int>(kSpecialConnections.size()); ++i)
        if (kSpecialConnections[i].code == code) return i;
    return std::nullopt;
}

}  // namespace quayline
