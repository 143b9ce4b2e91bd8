#pragma once

#include "core/app_state.h"
#include "platform/prompt.h"

namespace quayline {

class MainWindow;

// Gives the main window its serial port and link: the communications and
// system-command buttons, and the send-to-base step of the exit and file-load
// flows.
void wire_link(MainWindow& window, AppState& state, Prompt& prompt);

}  // namespace quayline
