#include "link/link_wiring.h"

#include <memory>
#include <optional>


#include "core/main_window.h"
#include "link/base_link.h"
#include "link/keyboard_notice_dialog.h"
#include "link/link_parameters_dialog.h"
#include "link/communications_dialog.h"
#include "link/system_command_dialog.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/progress_panel.h"
#include "platform/qt_serial_port.h"

namespace quayline {

namespace {

// The main window's serial port, its link and its progress panel, living as
// long as the window.
class LinkServices : public QObject {
public:
    LinkServices(MainWindow& window, AppState& state, Prompt& prompt)
        : QObject(&window), link(state, prompt, port, environment(window)) {
        link.add_progress(window.progress_panel());
    }

    static LinkEnvironment environment(MainWindow& window) {
        LinkEnvironment env;
        // The exchange turns the hourglass on and off in steps.
        env.busy_pointer = [busy = std::make_shared<std::optional<BusyCursor>>()](bool on) {
            if (on && !*busy)
                busy->emplace();
            else if (!on)
                busy->reset();
        };
        env.set_caption = [&window](const QString& caption) {
            window.hooks().set_caption(caption);
        };
        return env;
    }

    QtSerialPort port;
    BaseLink link;
};

}  // namespace

void wire_link(MainWindow& window, AppState& state, Prompt& prompt) {
    auto* services = new LinkServices(window, state, prompt);
    BaseLink& link = services->link;

    window.actions().communications = [&window, &state, &prompt, &link] {
        CommunicationsDialog::Hooks hooks;
        hooks.open_link_dialog = [&window, &state, &prompt, &link] {
            QtSerialPort own_port;
            LinkParametersDialog dialog(
                state, prompt, own_port, link.environment().devices,
                [&state, &prompt, &window] {
                    KeyboardNoticeDialog notice(state, prompt, &window);
                    notice.exec();
                },
                &window);
            dialog.exec();
        };
        hooks.refresh_main = [&window] { window.enable_main_buttons(); };
        CommunicationsDialog dialog(state, link, hooks, &window);
        dialog.exec();
    };
    window.actions().system_command = [&window, &state, &prompt, &link] {
        SystemCommandDialog dialog(state, prompt, link, &window);
        dialog.exec();
    };
    window.hooks().save_to_base = [&link] {
        return link.save_to_base() == SaveOutcome::PortFailed ? BaseSendResult::PortFailed
                                                              : BaseSendResult::Done;
    };
}

}  // namespace quayline
