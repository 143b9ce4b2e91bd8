#pragma once

#include <QDialog>

#include "core/app_state.h"
#include "core/snapshot.h"
#include "link/link_flow.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace quayline {

class ProgressPanel;

// "SYSTEM COMMAND": the base's return to defaults, its firmware version, and
// the beeper bit of the image (cell 0x2E, bit 0x02).
class SystemCommandDialog : public QDialog {
    Q_OBJECT
public:
    SystemCommandDialog(AppState& state, Prompt& prompt, LinkFlow& link, QWidget* parent = nullptr);

    void accept() override;  // OK: the edits stand
    void reject() override;  // Cancel: the cells as they were at opening

private:
    void prepare();
    void set_controls_enabled(bool on);
    void return_to_default();
    void show_version();

    AppState& state_;
    Prompt& prompt_;
    LinkFlow& link_;
    DialogSnapshot snapshot_;
    bool busy_ = false;
    QPushButton* return_to_default_button_;
    QPushButton* version_button_;
    QGroupBox* beeper_frame_;
    QRadioButton* beeper_options_[2];
    QPushButton* cancel_button_;
    QPushButton* ok_button_;
    ProgressPanel* progress_;
};

}  // namespace quayline
