#include "link/system_command_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/progress_panel.h"

namespace quayline {

SystemCommandDialog::SystemCommandDialog(AppState& state, Prompt& prompt, LinkFlow& link,
                                         QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt), link_(link) {
    BusyCursor busy;
    prepare_dialog(this, "FRMSYSTEM", QStringLiteral("SYSTEM COMMAND"));
    auto* grid = new QGridLayout(this);
    Cmd_default_ = make_button(this, "Cmd_default", QStringLiteral("&Return to default"));
    Cmd_version_ = make_button(this, "Cmd_version", QStringLiteral("&Prom Version"));
    grid->addWidget(Cmd_default_, 0, 0);
    grid->addWidget(Cmd_version_, 1, 0);
    frm_beeper_ = new QGroupBox(QStringLiteral("Beeper"), this);
    frm_beeper_->setObjectName(QStringLiteral("frm_beeper"));
    auto* options = new QVBoxLayout(frm_beeper_);
    const QString captions[2] = {QStringLiteral("Not Active"), QStringLiteral("Active")};
    for (int i = 0; i < 2; ++i) {
        opt3d_beep_[i] = new QRadioButton(captions[i], frm_beeper_);
        opt3d_beep_[i]->setObjectName(QStringLiteral("opt3d_beep_%1").arg(i));
        options->addWidget(opt3d_beep_[i]);
        // Selecting an option, by the user or while opening, writes the bit.
        connect(opt3d_beep_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                write_bits(state_.cfg_image, kBeeperCell, kBeeperMask, i == 1 ? kBeeperMask : 0);
        });
    }
    grid->addWidget(frm_beeper_, 0, 1, 2, 1);
    progress_ = new ProgressPanel(this);
    grid->addWidget(progress_->reserved_place(), 2, 0, 1, 2);
    cmd_cancel_sys_ = make_button(this, "cmd_cancel_sys", QStringLiteral("&Cancel"));
    Cmd_exit_system_ = make_button(this, "Cmd_exit_system", QStringLiteral("&OK"));
    Cmd_exit_system_->setDefault(true);
    grid->addWidget(cmd_cancel_sys_, 3, 0);
    grid->addWidget(Cmd_exit_system_, 3, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(Cmd_default_, &QPushButton::clicked, this, &SystemCommandDialog::return_to_default);
    connect(Cmd_version_, &QPushButton::clicked, this, &SystemCommandDialog::prom_version);
    connect(cmd_cancel_sys_, &QPushButton::clicked, this, &SystemCommandDialog::reject);
    connect(Cmd_exit_system_, &QPushButton::clicked, this, &SystemCommandDialog::accept);

    center_on_screen(this);
    prepare();
}

// Opening steps run again after a return to defaults: a new Cancel copy, the
// command buttons for the link, the beeper option from the cell.
void SystemCommandDialog::prepare() {
    snapshot_.take_snapshot(state_);
    if (state_.link_settings.port == 0) {
        Cmd_version_->setEnabled(false);
        Cmd_default_->setEnabled(false);
    }
    if (state_.via_keyboard()) {
        Cmd_version_->setEnabled(true);
        Cmd_default_->setEnabled(true);
    }
    const bool active = (state_.cfg_image.value(kBeeperCell) & kBeeperMask) != 0;
    opt3d_beep_[active ? 1 : 0]->setChecked(true);
}

void SystemCommandDialog::set_controls_enabled(bool on) {
    busy_ = !on;
    for (QWidget* w : {static_cast<QWidget*>(Cmd_default_), static_cast<QWidget*>(Cmd_version_),
                       static_cast<QWidget*>(frm_beeper_), static_cast<QWidget*>(cmd_cancel_sys_),
                       static_cast<QWidget*>(Cmd_exit_system_)})
        w->setEnabled(on);
}

void SystemCommandDialog::return_to_default() {
    set_controls_enabled(false);
    if (link_.check_before_exchange()) link_.restore_base_defaults(*progress_);
    set_controls_enabled(true);
    prepare();
}

void SystemCommandDialog::prom_version() {
    set_controls_enabled(false);
    if (link_.check_before_exchange()) {
        link_.read_base_version();
        if (!state_.base_version_text.isEmpty()) {
            prompt_.beep();
            prompt_.tell(QStringLiteral("VERSION"), state_.base_version_text,
                         PromptIcon::Information);
        }
    }
    set_controls_enabled(true);
}

void SystemCommandDialog::reject() {
    if (busy_) return;
    snapshot_.restore_snapshot(state_);
    QDialog::reject();
}

}  // namespace quayline
