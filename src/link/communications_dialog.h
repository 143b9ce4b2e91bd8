#pragma once

#include <QDialog>
#include <functional>

#include "core/app_state.h"
#include "link/link_flow.h"

class QPushButton;

namespace quayline {

class ProgressPanel;

// "COMUNICATIONS": chooses the port and loads from or saves to the base.
// There is no Cancel: loads and saves act at once, the link dialog has its own.
class CommunicationsDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog leads to outside itself.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void open_link_parameters() = 0;  // LinkParametersDialog, modal
        virtual void refresh_main_window() = 0;   // the main window's buttons
    };

    CommunicationsDialog(AppState& state, LinkFlow& link, Host& host, QWidget* parent = nullptr);
    ~CommunicationsDialog() override;

    void reject() override;  // no way out but OK

private:
    void refresh();
    void run(const std::function<void()>& exchange);

    AppState& state_;
    LinkFlow& link_;
    Host& host_;
    QPushButton* Cmd_link_;
    QPushButton* Cmd_load_cfg_;
    QPushButton* Cmd_save_cfg_;
    QPushButton* Cmd_ok_comm_;
    QPushButton* cmdResetBase_;
    ProgressPanel* progress_;
};

}  // namespace quayline
