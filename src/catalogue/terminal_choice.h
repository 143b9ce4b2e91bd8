#pragma once

#include <QString>
#include <optional>

#include "base/result.h"
#include "catalogue/terminal_catalogue.h"
#include "catalogue/terminal_connections.h"
#include "core/app_state.h"

namespace quayline {

// The cell rules of the terminal catalogue window: the terminal cell, the EML
// bit and the wand's speed bit, and the terminal name OK keeps.

// What the window shows for the cells when it opens.
struct TerminalChoiceView {
    std::optional<int> special;  // the special connection option of the terminal cell
    bool low_speed = false;      // the wand emulation's speed
    bool eml = false;
};
TerminalChoiceView read_terminal_choice(const ConfigImage& image);

// Picking a special connection writes its code into the terminal cell at
// once; the window shows what the connection returned says.
const SpecialConnection& choose_special_connection(ConfigImage& image, int option);

void set_wand_low_speed(ConfigImage& image, bool low);
void set_eml(ConfigImage& image, bool on);

// OK on a special connection: its code, and its name as the program's terminal name.
void apply_special_connection(AppState& state, int option);

// OK on a catalogue row, or on none (code 0, no name). A configuration number
// the terminal cell cannot hold is refused with the words to tell, and
// nothing is written.
Status apply_catalogue_terminal(AppState& state, const std::optional<TerminalRecord>& row);

}  // namespace quayline
