#include "link/link_wiring.h"

#include "core/frmmenu.h"
#include "dialogs/dialog_frame.h"
#include "link/base_link.h"
#include "link/frm_keyboard_transmission.h"
#include "link/frm_rs232.h"
#include "link/frmcomm.h"
#include "link/frmsystem.h"
#include "link/progress_panel.h"
#include "platform/qt_serial_port.h"

namespace quayline {

namespace {

// The main window's serial port, its link and its progress panel, living as
// long as the window.
class LinkServices : public QObject {
public:
    LinkServices(frmmenu& window, AppState& state, Prompt& prompt)
        : QObject(&window), main_progress(window), link(state, prompt, port, environment(window)) {
        link.add_progress(&main_progress);
    }

    static LinkEnvironment environment(frmmenu& window) {
        LinkEnvironment env;
        env.busy_pointer = &set_busy_pointer;
        env.set_caption = [&window](const QString& caption) {
            window.hooks().set_caption(caption);
        };
        return env;
    }

    QtSerialPort port;
    MainWindowProgress main_progress;
    BaseLink link;
};

}  // namespace

void wire_link(frmmenu& window, AppState& state, Prompt& prompt) {
    auto* services = new LinkServices(window, state, prompt);
    BaseLink& link = services->link;

    window.actions().communications = [&window, &state, &prompt, &link] {
        FRMCOMM::Hooks hooks;
        hooks.open_link_dialog = [&window, &state, &prompt, &link] {
            QtSerialPort own_port;
            frmRS232 dialog(
                state, prompt, own_port, link.environment().devices,
                [&state, &prompt, &window] {
                    frmKeyboardTransmission notice(state, prompt, &window);
                    notice.exec();
                },
                &window);
            dialog.exec();
        };
        hooks.refresh_main = [&window] { window.enable_main_buttons(); };
        FRMCOMM dialog(state, link, hooks, &window);
        dialog.exec();
    };
    window.actions().system_command = [&window, &state, &prompt, &link] {
        FRMSYSTEM dialog(state, prompt, link, &window);
        dialog.exec();
    };
    window.hooks().save_to_base = [&link] {
        return link.save_to_base() == SaveOutcome::PortFailed ? BaseSendResult::PortFailed
                                                              : BaseSendResult::Done;
    };
}

}  // namespace quayline
