#pragma once

#include <QDialog>
#include <functional>

#include "core/app_state.h"
#include "link/base_link.h"

class QPushButton;

namespace quayline {

class ProgressPanel;

// "COMUNICATIONS": chooses the port and loads from or saves to the base.
// There is no Cancel: loads and saves act at once, the link dialog has its own.
class CommunicationsDialog : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> open_link_dialog;  // LinkParametersDialog, modal
        std::function<void()> refresh_main;      // the main window's buttons
    };
    CommunicationsDialog(AppState& state, BaseLink& link, Hooks hooks, QWidget* parent = nullptr);
    ~CommunicationsDialog() override;

    void reject() override;  // no way out but OK

private:
    void refresh();
    void run(const std::function<void()>& exchange);

    AppState& state_;
    BaseLink& link_;
    Hooks hooks_;
    QPushButton* Cmd_link_;
    QPushButton* Cmd_load_cfg_;
    QPushButton* Cmd_save_cfg_;
    QPushButton* Cmd_ok_comm_;
    QPushButton* cmdResetBase_;
    ProgressPanel* progress_;
};

}  // namespace quayline
