/*
 * Lets the user edit the beeper bit of the configuration image and send two commands to the base.
 * Edits go straight into the shared application state, so OK only reports them through edited(),
 * and Cancel has to put back the snapshot taken in prepare(). Both commands follow one path:
 * controls off, a check of the link, the exchange through the link flow, controls on again. While
 * the controls are off busy_ is set and reject() does nothing, so the dialog can't be cancelled in
 * the middle of an exchange.
 */
#include "link/system_command_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "link/system_command_settings.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/focus_return.h"
#include "toolkit/progress_panel.h"

namespace quayline {

SystemCommandDialog::SystemCommandDialog(AppState& state, Prompt& prompt, LinkFlow& link,
                                         QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt), link_(link) {
    BusyCursor busy;
    prepare_dialog(this, "system_command_dialog", QStringLiteral("SYSTEM COMMAND"));
    auto* grid = new QGridLayout(this);
    return_to_default_button_ =
        make_button(this, "return_to_default_button", QStringLiteral("&Return to default"));
    version_button_ = make_button(this, "version_button", QStringLiteral("&Prom Version"));
    grid->addWidget(return_to_default_button_, 0, 0);
    grid->addWidget(version_button_, 1, 0);
    beeper_frame_ = new QGroupBox(QStringLiteral("Beeper"), this);
    beeper_frame_->setObjectName(QStringLiteral("beeper_frame"));
    auto* options = new QVBoxLayout(beeper_frame_);
    const QString captions[2] = {QStringLiteral("Not Active"), QStringLiteral("Active")};
    auto* beeper_group = new QButtonGroup(beeper_frame_);
    for (int i = 0; i < 2; ++i) {
        beeper_options_[i] = new QRadioButton(captions[i], beeper_frame_);
        beeper_options_[i]->setObjectName(QStringLiteral("beeper_option_%1").arg(i));
        options->addWidget(beeper_options_[i]);
        beeper_group->addButton(beeper_options_[i]);
        // Selecting an option, by the user or while opening, writes the bit.
        connect(beeper_options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of option fires toggled for both buttons; only the one going on may write
            // the bit.
            if (on) set_beeper(state_.cfg_image, i == 1);
        });
    }
    choose_with_arrow_keys(beeper_group);
    grid->addWidget(beeper_frame_, 0, 1, 2, 1);
    progress_ = new ProgressPanel(this);
    grid->addWidget(progress_->reserved_place(), 2, 0, 1, 2);
    cancel_button_ = make_button(this, "cancel_button", QStringLiteral("&Cancel"));
    ok_button_ = make_button(this, "ok_button", QStringLiteral("&OK"));
    ok_button_->setDefault(true);
    grid->addWidget(cancel_button_, 3, 0);
    grid->addWidget(ok_button_, 3, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(return_to_default_button_, &QPushButton::clicked, this,
            &SystemCommandDialog::return_to_default);
    connect(version_button_, &QPushButton::clicked, this, &SystemCommandDialog::show_version);
    connect(cancel_button_, &QPushButton::clicked, this, &SystemCommandDialog::reject);
    connect(ok_button_, &QPushButton::clicked, this, &SystemCommandDialog::accept);

    center_on_screen(this);
    prepare();
}

// Opening steps run again after a return to defaults: a new Cancel copy, the
// command buttons for the link, the beeper option from the cell.
void SystemCommandDialog::prepare() {
    // Taken before the option is set below, since setChecked() can fire toggled and write to the
    // image.
    snapshot_.take_snapshot(state_);
    const bool available = base_commands_available(state_);
    version_button_->setEnabled(available);
    return_to_default_button_->setEnabled(available);
    // A cell of 0x02 picks index 1, Active; 0x00 picks index 0. The choice comes from the cell, so
    // a write it sets off stores the value already there.
    beeper_options_[beeper_active(state_.cfg_image) ? 1 : 0]->setChecked(true);
}

void SystemCommandDialog::set_controls_enabled(bool on) {
    busy_ = !on;
    for (QWidget* w : {static_cast<QWidget*>(return_to_default_button_),
                       static_cast<QWidget*>(version_button_), static_cast<QWidget*>(beeper_frame_),
                       static_cast<QWidget*>(cancel_button_), static_cast<QWidget*>(ok_button_)})
        w->setEnabled(on);
}

void SystemCommandDialog::return_to_default() {
    const FocusReturn focus_back;
    set_controls_enabled(false);
    if (link_.check_before_exchange()) link_.restore_base_defaults(*progress_);
    set_controls_enabled(true);
    // Must come after the controls are enabled, which would otherwise leave the command buttons on
    // without a link. From here on Cancel goes back to the image as it stands now, no longer to
    // the one at opening.
    prepare();
}

void SystemCommandDialog::show_version() {
    // A second Enter after the version box must not reach "Return to default".
    const FocusReturn focus_back;
    set_controls_enabled(false);
    if (link_.check_before_exchange()) {
        link_.read_base_version();
        if (!state_.base_version_text.isEmpty()) {
            prompt_.beep();
            prompt_.tell(QStringLiteral("VERSION"), state_.base_version_text,
                         PromptIcon::Information);
        }
    }
    // Without a call to prepare() the earlier snapshot stays, so Cancel still undoes a beeper
    // choice made before the version was read.
    set_controls_enabled(true);
}

void SystemCommandDialog::accept() {
    state_.edited();
    QDialog::accept();
}

void SystemCommandDialog::reject() {
    // Escape and the window's close button also end up here, and disabling the Cancel button does
    // not stop those.
    if (busy_) return;
    snapshot_.restore_snapshot(state_);
    QDialog::reject();
}

}  // namespace quayline
