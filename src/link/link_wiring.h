#pragma once

#include <memory>

#include "core/app_state.h"
#include "core/file_commands.h"
#include "platform/prompt.h"
#include "platform/qt_serial_port.h"

namespace quayline {

class BaseLink;
class MainWindow;

// The link's part of the main window: the communications and system-command
// dialogs, and the send-to-base step of the exit and file-load flows. The
// serial port and the link live as long as the program.
class LinkWindows {
public:
    LinkWindows(AppState& state, Prompt& prompt);
    ~LinkWindows();

    void communications(MainWindow& window);
    void system_command(MainWindow& window);
    Status save_to_base(MainWindow& window);

private:
    // The link reports to the main window's progress panel and caption; it is
    // made the first time the window asks for it.
    BaseLink& link_for(MainWindow& window);

    AppState& state_;
    Prompt& prompt_;
    QtSerialPort port_;
    std::unique_ptr<BaseLink> link_;
};

}  // namespace quayline
