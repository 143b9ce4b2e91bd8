#pragma once

#include <QDialog>
#include <functional>

#include "base/prompt.h"
#include "core/app_state.h"
#include "link/link_port.h"

class QTreeWidget;

namespace quayline {

// The link dialog "Link Parameters": the user picks the serial port. OK
// proves the port on the dialog's own serial port before keeping it.
class LinkParametersDialog : public QDialog {
    Q_OBJECT
public:
    // `own_port` serves only the check of OK; `show_notice` opens the keyboard
    // notice window (replaced in tests).
    LinkParametersDialog(AppState& state, Prompt& prompt, SerialPort& own_port,
                         DeviceResolver devices, std::function<void()> show_notice,
                         QWidget* parent = nullptr);

    void reject() override;  // Cancel: the settings as they were at opening

private:
    void ok_clicked();

    AppState& state_;
    Prompt& prompt_;
    SerialPort& own_port_;
    DeviceResolver devices_;
    std::function<void()> show_notice_;
    LinkSettings saved_settings_;
    LinkKind saved_link_kind_ = LinkKind::Serial;
    QTreeWidget* port_list_;
};

}  // namespace quayline
