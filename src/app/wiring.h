#pragma once

#include "core/app_state.h"
#include "platform/prompt.h"

namespace quayline {

class MainWindow;

// Connects the main window's buttons and flow hooks to the windows and
// operations of the other subsystems.
void wire_main_window(MainWindow& window, AppState& state, Prompt& prompt);

}  // namespace quayline
