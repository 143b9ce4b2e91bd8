/*
 * Builds the dialog that starts loads, saves and the keyboard reset through LinkFlow, and opens
 * the link parameters through its Host. Loads and saves go through run, which locks the buttons
 * for the exchange, and refresh then sets them again from state_. The dialog's progress panel is
 * registered with the link for as long as the dialog lives.
 */
#include "link/communications_dialog.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/focus_return.h"
#include "toolkit/progress_panel.h"

namespace quayline {

CommunicationsDialog::CommunicationsDialog(AppState& state, LinkFlow& link, Host& host,
                                           QWidget* parent)
    : QDialog(parent), state_(state), link_(link), host_(host) {
    BusyCursor busy;
    prepare_dialog(this, "communications_dialog", QStringLiteral("COMUNICATIONS"));
    auto* column = new QVBoxLayout(this);
    auto* exchange_group = new QGroupBox(this);
    exchange_group->setObjectName(QStringLiteral("exchange_group"));
    auto* inner = new QVBoxLayout(exchange_group);
    link_parameters_button_ =
        make_button(exchange_group, "link_parameters_button", QStringLiteral("Lin&k Parameters"));
    load_button_ = make_button(exchange_group, "load_button",
                               QStringLiteral("&Load Current configuration from Base"));
    save_button_ = make_button(exchange_group, "save_button",
                               QStringLiteral("&Save current Configuration to Base"));
    for (auto* b : {link_parameters_button_, load_button_, save_button_}) inner->addWidget(b);
    column->addWidget(exchange_group);
    reset_base_button_ = make_button(this, "reset_base_button", QStringLiteral("&Reset Base"));
    column->addWidget(reset_base_button_);
    progress_ = new ProgressPanel(this);
    column->addWidget(progress_->reserved_place());
    ok_button_ = make_button(this, "ok_button", QStringLiteral("&OK"));
    ok_button_->setDefault(true);
    column->addWidget(ok_button_);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(link_parameters_button_, &QPushButton::clicked, this, [this] {
        // The port or the kind of link may have changed in there, so the buttons are set again
        // afterwards.
        host_.open_link_parameters();
        refresh();
    });
    connect(load_button_, &QPushButton::clicked, this, [this] {
        run([this] {
            if (link_.check_before_exchange()) link_.load_from_base();
        });
    });
    connect(save_button_, &QPushButton::clicked, this, [this] {
        run([this] {
            if (link_.check_before_exchange()) link_.save_to_base();
        });
    });
    // The keyboard reset needs no serial port and is not guarded.
    connect(reset_base_button_, &QPushButton::clicked, this,
            [this] { link_.reset_base_by_keyboard(); });
    connect(ok_button_, &QPushButton::clicked, this, &CommunicationsDialog::accept);

    link_.add_progress(progress_);
    refresh();
    center_on_screen(this);
}

// Runs before Qt deletes the child widgets, so the link never holds a pointer to a deleted panel.
CommunicationsDialog::~CommunicationsDialog() { link_.remove_progress(progress_); }

void CommunicationsDialog::refresh() {
    // Port 0 means that no serial port is chosen; the keyboard link needs none. Saving also needs
    // a loaded configuration.
    const bool link_chosen = state_.link_settings.port != 0 || state_.via_keyboard();
    load_button_->setEnabled(link_chosen);
    save_button_->setEnabled(link_chosen && state_.cfg_loaded);
    reset_base_button_->setVisible(state_.via_keyboard());
    link_parameters_button_->setEnabled(true);
    ok_button_->setEnabled(true);
}

void CommunicationsDialog::run(const std::function<void()>& exchange) {
    // Declared first and so destroyed last, after refresh has enabled the buttons again; a
    // disabled button could not take the focus.
    const FocusReturn focus_back;
    for (auto* b : {link_parameters_button_, load_button_, save_button_, ok_button_})
        b->setEnabled(false);
    exchange();
    refresh();
}

// Qt sends both Escape and the window's close button here, so leaving it empty keeps the dialog
// open; OK goes through accept.
void CommunicationsDialog::reject() {}

}  // namespace quayline
