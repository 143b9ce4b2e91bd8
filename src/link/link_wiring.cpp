/*
 * Connects the link to the program's windows: it builds the one BaseLink on first use and opens
 * the dialogs that work on it. The link reaches the windows through callbacks for the cursor, the
 * caption and the keyboard window. Those callbacks hold the first window by reference, so it must
 * outlive their use, and a later call with another window gets the same link.
 */
#include "link/link_wiring.h"

#include <QApplication>
#include <optional>

#include "core/main_window.h"
#include "link/base_link.h"
#include "link/communications_dialog.h"
#include "link/keyboard_notice_dialog.h"
#include "link/keyboard_transmission_window.h"
#include "link/link_parameters_dialog.h"
#include "link/system_command_dialog.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/progress_panel.h"

namespace quayline {

namespace {

// Reset leaves the switch for the final return. Without a default, a compiler can warn about an
// unhandled new operation.
KbdOperation keyboard_window_operation(KeyboardOperation op) {
    switch (op) {
        case KeyboardOperation::Load:
            return KbdOperation::Load;
        case KeyboardOperation::Save:
            return KbdOperation::Save;
        case KeyboardOperation::Defaults:
            return KbdOperation::Defaults;
        case KeyboardOperation::Version:
            return KbdOperation::Version;
        case KeyboardOperation::Reset:
            break;
    }
    return KbdOperation::Reset;
}

}  // namespace

LinkWindows::LinkWindows(AppState& state, Prompt& prompt) : state_(state), prompt_(prompt) {}

// Defined here because the header only declares BaseLink, and unique_ptr needs the full type to
// delete it.
LinkWindows::~LinkWindows() = default;

BaseLink& LinkWindows::link_for(MainWindow& window) {
    if (!link_) {
        LinkEnvironment env;
        // The exchange turns the hourglass on and off in steps.
        env.busy_pointer = [busy = std::make_shared<std::optional<BusyCursor>>()](bool on) {
            if (on && !*busy)
                busy->emplace();
            else if (!on)
                busy->reset();
        };
        env.set_caption = [&window](const QString& caption) { window.setWindowTitle(caption); };
        // The keyboard window opens above whichever dialog started it.
        env.keyboard = [this, &window](KeyboardOperation op) {
            QWidget* parent = QApplication::activeModalWidget();
            return run_keyboard_window(state_, prompt_, keyboard_window_operation(op),
                                       parent ? parent : &window);
        };
        link_ = std::make_unique<BaseLink>(state_, prompt_, port_, env);
        link_->add_progress(window.progress_panel());
    }
    return *link_;
}

void LinkWindows::communications(MainWindow& window) {
    BaseLink& link = link_for(window);
    CommunicationsDialog::Hooks hooks;
    hooks.open_link_dialog = [this, &window, &link] {
        // The dialog tests on a port object of its own, so the link's port_ is not opened or
        // closed by it.
        QtSerialPort own_port;
        LinkParametersDialog dialog(
            state_, prompt_, own_port, link.environment().devices,
            [this, &window] {
                KeyboardNoticeDialog notice(state_, prompt_, &window);
                notice.exec();
            },
            &window);
        dialog.exec();
    };
    hooks.refresh_main = [&window] { window.enable_main_buttons(); };
    CommunicationsDialog dialog(state_, link, hooks, &window);
    dialog.exec();
}

void LinkWindows::system_command(MainWindow& window) {
    SystemCommandDialog dialog(state_, prompt_, link_for(window), &window);
    dialog.exec();
}

Status LinkWindows::save_to_base(MainWindow& window) {
    BaseLink& link = link_for(window);
    // Only a port failure is returned; after any other outcome the calling flow goes on.
    if (link.save_to_base() != SaveOutcome::PortFailed) return {};
    // Why the port did not open, in the words of the link settings.
    const PortOpenError error =
        open_link_port(port_, state_.link_settings, link.environment().devices);
    // The second attempt may succeed, so the port must not be left open.
    port_.close();
    return failure(port_open_message(error, state_.link_settings.port));
}

}  // namespace quayline
