/*
 * Reads and writes the beeper bit and decides from the link settings whether the base's commands
 * can be offered.
 */
#include "link/system_command_settings.h"

#include "core/memory_map.h"
#include "core/snapshot.h"

namespace quayline {

bool beeper_active(const ConfigImage& image) {
    return (image.value(cells::kKeyboardOptions) & cells::kBeeper) != 0;
}

void set_beeper(ConfigImage& image, bool active) {
    write_bits(image, cells::kKeyboardOptions, cells::kBeeper, active ? cells::kBeeper : 0);
}

bool base_commands_available(const AppState& state) {
    // Port 0 counts as no serial port.
    return state.link_settings.port != 0 || state.via_keyboard();
}

}  // namespace quayline
