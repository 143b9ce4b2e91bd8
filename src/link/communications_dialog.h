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
    QPushButton* link_parameters_button_;
    QPushButton* load_button_;
    QPushButton* save_button_;
    QPushButton* ok_button_;
    QPushButton* reset_base_button_;
    ProgressPanel* progress_;
};

}  // namespace quayline
