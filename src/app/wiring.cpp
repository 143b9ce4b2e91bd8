#include "app/wiring.h"

#include "core/frmmenu.h"
#include "link/link_wiring.h"

namespace quayline {

void wire_main_window(frmmenu& window, AppState& state, Prompt& prompt) {
    // Each subsystem that brings a window or an operation registers it here.
    wire_link(window, state, prompt);
}

}  // namespace quayline
