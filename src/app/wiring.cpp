#include "app/wiring.h"

#include "core/frmmenu.h"

namespace quayline {

void wire_main_window(frmmenu& window, AppState& state, Prompt& prompt) {
    // Each subsystem that brings a window or an operation registers it here.
    (void)window;
    (void)state;
    (void)prompt;
}

}  // namespace quayline
