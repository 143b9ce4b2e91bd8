#pragma once

#include "core/app_state.h"
#include "core/config_image.h"

namespace quayline {

// The cell rules of the system command dialog: the beeper is one bit of the
// keyboard options cell.
bool beeper_active(const ConfigImage& image);
void set_beeper(ConfigImage& image, bool active);

// The base's commands (return to defaults, version) need a link: a serial
// port, or the keyboard line.
bool base_commands_available(const AppState& state);

}  // namespace quayline
