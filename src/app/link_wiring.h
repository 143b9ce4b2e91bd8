#pragma once

#include <memory>

#include "base/prompt.h"
#include "core/app_state.h"
#include "core/file_commands.h"
#include "link/device_port.h"
#include "link/keyboard_connection.h"
#include "link/keyboard_transmission_window.h"
#include "link/serial_connection.h"
#include "link/tracing_port.h"

namespace quayline {

class LinkFlow;
class LinkFlowHost;
class MainWindow;

// The link's part of the main window: the communications and system-command
// dialogs, and the send-to-base step of the exit and file-load flows. The
// serial port, the links and their flow live as long as the program.
class LinkWindows {
public:
    LinkWindows(AppState& state, Prompt& prompt);
    ~LinkWindows();

    void communications(MainWindow& window);
    void system_command(MainWindow& window);
    Status save_to_base(MainWindow& window);
    // The configuration in memory against a file or the base.
    void compare(MainWindow& window);
    // The last exchange on the serial line, byte by byte.
    void exchange_trace(MainWindow& window);
    // Many bases at once, each verified.
    void production(MainWindow& window);

private:
    // The flow reports to the main window's progress panel and caption; it is
    // made the first time the window asks for it.
    LinkFlow& flow_for(MainWindow& window);

    AppState& state_;
    Prompt& prompt_;
    DevicePort port_;
    ExchangeTrace trace_{port_};
    SerialConnection serial_;
    KeyboardWindowRunner keyboard_runner_;
    KeyboardConnection keyboard_;
    std::unique_ptr<LinkFlowHost> host_;
    std::unique_ptr<LinkFlow> flow_;
};

}  // namespace quayline
