#include "link/communications_dialog.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/progress_panel.h"

namespace quayline {

CommunicationsDialog::CommunicationsDialog(AppState& state, LinkFlow& link, Host& host,
                                           QWidget* parent)
    : QDialog(parent), state_(state), link_(link), host_(host) {
    BusyCursor busy;
    prepare_dialog(this, "FRMCOMM", QStringLiteral("COMUNICATIONS"));
    auto* column = new QVBoxLayout(this);
    auto* p3dcomm = new QGroupBox(this);
    p3dcomm->setObjectName(QStringLiteral("p3dcomm"));
    auto* inner = new QVBoxLayout(p3dcomm);
    Cmd_link_ = make_button(p3dcomm, "Cmd_link", QStringLiteral("Lin&k Parameters"));
    Cmd_load_cfg_ = make_button(p3dcomm, "Cmd_load_cfg",
                                QStringLiteral("&Load Current configuration from Base"));
    Cmd_save_cfg_ =
        make_button(p3dcomm, "Cmd_save_cfg", QStringLiteral("&Save current Configuration to Base"));
    for (auto* b : {Cmd_link_, Cmd_load_cfg_, Cmd_save_cfg_}) inner->addWidget(b);
    column->addWidget(p3dcomm);
    cmdResetBase_ = make_button(this, "cmdResetBase", QStringLiteral("&Reset Base"));
    column->addWidget(cmdResetBase_);
    progress_ = new ProgressPanel(this);
    column->addWidget(progress_->reserved_place());
    Cmd_ok_comm_ = make_button(this, "Cmd_ok_comm", QStringLiteral("&OK"));
    Cmd_ok_comm_->setDefault(true);
    column->addWidget(Cmd_ok_comm_);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(Cmd_link_, &QPushButton::clicked, this, [this] {
        host_.open_link_parameters();
        refresh();
    });
    connect(Cmd_load_cfg_, &QPushButton::clicked, this, [this] {
        run([this] {
            if (link_.check_before_exchange()) link_.load_from_base();
        });
    });
    connect(Cmd_save_cfg_, &QPushButton::clicked, this, [this] {
        run([this] {
            if (link_.check_before_exchange()) link_.save_to_base();
        });
    });
    // The keyboard reset needs no serial port and is not guarded.
    connect(cmdResetBase_, &QPushButton::clicked, this, [this] { link_.reset_base_by_keyboard(); });
    connect(Cmd_ok_comm_, &QPushButton::clicked, this, [this] {
        host_.refresh_main_window();
        accept();
    });

    link_.add_progress(progress_);
    refresh();
    center_on_screen(this);
}

CommunicationsDialog::~CommunicationsDialog() { link_.remove_progress(progress_); }

void CommunicationsDialog::refresh() {
    const bool link_chosen = state_.link_settings.port != 0 || state_.via_keyboard();
    Cmd_load_cfg_->setEnabled(link_chosen);
    Cmd_save_cfg_->setEnabled(link_chosen && state_.cfg_loaded);
    cmdResetBase_->setVisible(state_.via_keyboard());
    Cmd_link_->setEnabled(true);
    Cmd_ok_comm_->setEnabled(true);
}

void CommunicationsDialog::run(const std::function<void()>& exchange) {
    for (auto* b : {Cmd_link_, Cmd_load_cfg_, Cmd_save_cfg_, Cmd_ok_comm_}) b->setEnabled(false);
    exchange();
    refresh();
}

void CommunicationsDialog::reject() {}

}  // namespace quayline
