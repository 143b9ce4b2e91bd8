#include "link/link_wiring.h"

#include "core/main_window.h"
#include "link/communications_dialog.h"
#include "link/keyboard_notice_dialog.h"
#include "link/link_flow.h"
#include "link/link_parameters_dialog.h"
#include "link/serial_connection.h"
#include "link/system_command_dialog.h"
#include "link/unavailable_keyboard_connection.h"
#include "platform/qt_serial_port.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/progress_panel.h"

namespace quayline {

namespace {

class WaitCursor : public BusyGuard {
    BusyCursor cursor_;
};

// The main window as the link operations see it.
class MainWindowFlowHost : public LinkFlowHost {
public:
    explicit MainWindowFlowHost(MainWindow& window) : window_(window) {}
    std::unique_ptr<BusyGuard> show_busy() override { return std::make_unique<WaitCursor>(); }
    void set_caption(const QString& caption) override { window_.hooks().set_caption(caption); }

private:
    MainWindow& window_;
};

// Where the communications dialog leads: the link dialog, on a port of its
// own, and back to the main window.
class MainWindowCommunicationsHost : public CommunicationsDialog::Host {
public:
    MainWindowCommunicationsHost(MainWindow& window, AppState& state, Prompt& prompt,
                                 const SerialConnection& serial)
        : window_(window), state_(state), prompt_(prompt), serial_(serial) {}

    void open_link_parameters() override {
        QtSerialPort own_port;
        LinkParametersDialog dialog(
            state_, prompt_, own_port, serial_.devices(),
            [this] {
                KeyboardNoticeDialog notice(state_, prompt_, &window_);
                notice.exec();
            },
            &window_);
        dialog.exec();
    }
    void refresh_main_window() override { window_.enable_main_buttons(); }

private:
    MainWindow& window_;
    AppState& state_;
    Prompt& prompt_;
    const SerialConnection& serial_;
};

// The main window's serial port, its links and their flow, living as long as
// the window.
class LinkServices : public QObject {
public:
    LinkServices(MainWindow& window, AppState& state, Prompt& prompt)
        : QObject(&window),
          host(window),
          serial(port, state.link_settings),
          flow(state, prompt, host, serial, keyboard),
          communications(window, state, prompt, serial) {
        flow.add_progress(window.progress_panel());
    }

    QtSerialPort port;
    MainWindowFlowHost host;
    SerialConnection serial;
    UnavailableKeyboardConnection keyboard;
    LinkFlow flow;
    MainWindowCommunicationsHost communications;
};

}  // namespace

void wire_link(MainWindow& window, AppState& state, Prompt& prompt) {
    auto* services = new LinkServices(window, state, prompt);
    LinkFlow& flow = services->flow;

    window.actions().communications = [&window, &state, &flow, services] {
        CommunicationsDialog dialog(state, flow, services->communications, &window);
        dialog.exec();
    };
    window.actions().system_command = [&window, &state, &prompt, &flow] {
        SystemCommandDialog dialog(state, prompt, flow, &window);
        dialog.exec();
    };
    // The exit and file-load flows need to hear only of a base out of reach.
    window.hooks().save_to_base = [&flow] {
        return flow.save_if_reachable() ? BaseSendResult::Done : BaseSendResult::PortFailed;
    };
}

}  // namespace quayline
