#include "app/link_wiring.h"

#include <QApplication>

#include "app/main_window.h"
#include "link/communications_dialog.h"
#include "link/keyboard_notice_dialog.h"
#include "link/link_flow.h"
#include "link/link_parameters_dialog.h"
#include "link/system_command_dialog.h"
#include "production/compare_window.h"
#include "production/production_window.h"
#include "production/trace_window.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/progress_panel.h"

namespace quayline {

namespace {

// The wait cursor, and the main window's buttons held off: a click during an
// exchange (the exit's store included) would start a second action inside it.
class ExchangeRunning : public BusyGuard {
public:
    explicit ExchangeRunning(MainWindow& window) : hold_(window) {}

private:
    BusyCursor cursor_;
    MainWindow::ButtonHold hold_;
};

// The main window as the link operations see it.
class MainWindowFlowHost : public LinkFlowHost {
public:
    explicit MainWindowFlowHost(MainWindow& window) : window_(window) {}
    std::unique_ptr<BusyGuard> show_busy() override {
        return std::make_unique<ExchangeRunning>(window_);
    }
    void set_caption(const QString& caption) override { window_.show_caption(caption); }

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
        DevicePort own_port;
        LinkParametersDialog dialog(
            state_, prompt_, own_port, serial_.devices(),
            [this] {
                KeyboardNoticeDialog notice(state_, prompt_, &window_);
                notice.exec();
            },
            &window_);
        dialog.exec();
    }

private:
    MainWindow& window_;
    AppState& state_;
    Prompt& prompt_;
    const SerialConnection& serial_;
};

}  // namespace

namespace {

// The keyboard window opens above whichever window started the operation.
QWidget* window_on_top() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

}  // namespace

LinkWindows::LinkWindows(AppState& state, Prompt& prompt)
    : state_(state),
      prompt_(prompt),
      serial_(trace_.port(), state.link_settings),
      keyboard_runner_(prompt, &window_on_top),
      keyboard_(keyboard_runner_) {}

LinkWindows::~LinkWindows() = default;

LinkFlow& LinkWindows::flow_for(MainWindow& window) {
    if (!flow_) {
        host_ = std::make_unique<MainWindowFlowHost>(window);
        flow_ = std::make_unique<LinkFlow>(state_, prompt_, *host_, serial_, keyboard_);
        flow_->add_progress(window.progress_panel());
    }
    return *flow_;
}

void LinkWindows::communications(MainWindow& window) {
    MainWindowCommunicationsHost host(window, state_, prompt_, serial_);
    CommunicationsDialog dialog(state_, flow_for(window), host, &window);
    dialog.exec();
}

void LinkWindows::system_command(MainWindow& window) {
    SystemCommandDialog dialog(state_, prompt_, flow_for(window), &window);
    dialog.exec();
}

void LinkWindows::compare(MainWindow& window) {
    LinkFlow& flow = flow_for(window);
    CompareWindow dialog(
        state_, prompt_,
        [&flow]() -> std::optional<std::vector<std::uint8_t>> {
            if (!flow.check_before_exchange()) return std::nullopt;
            return flow.read_base_cells();
        },
        &window);
    dialog.exec();
}

void LinkWindows::exchange_trace(MainWindow& window) {
    TraceWindow dialog(trace_.text(), prompt_, &window);
    dialog.exec();
}

void LinkWindows::production(MainWindow& window) {
    // The bases are reached with the line settings of the link in use.
    const LineSettings line = state_.link_settings.line().value_or(LineSettings{});
    ProductionWindow dialog(
        prompt_, line, [] { return std::make_unique<DevicePort>(); }, &window);
    dialog.exec();
}

Status LinkWindows::save_to_base(MainWindow& window) {
    // The exit and file-load flows hear only of a base out of reach, with why.
    return flow_for(window).save_if_reachable();
}

}  // namespace quayline
