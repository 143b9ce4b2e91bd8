/*
 * Lets the user pick a port from a list and writes each pick straight into the shared link
 * settings, before OK is pressed. OK therefore only has to test what is already stored, and closes
 * the dialog if the test passes. Cancel has to undo the picks, which it does from copies taken in
 * the constructor. A row's index is its port number, and both the preselection and the selection
 * handler rely on that.
 */
#include "link/link_parameters_dialog.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "link/port_names.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

LinkParametersDialog::LinkParametersDialog(AppState& state, Prompt& prompt, SerialPort& own_port,
                                           DeviceResolver devices,
                                           std::function<void()> show_notice, QWidget* parent)
    : QDialog(parent),
      state_(state),
      prompt_(prompt),
      own_port_(own_port),
      devices_(std::move(devices)),
      show_notice_(std::move(show_notice)) {
    BusyCursor busy;
    prepare_dialog(this, "link_parameters_dialog", QStringLiteral("Link Parameters"));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("CommPort:"), this);
    label->setObjectName(QStringLiteral("port_label"));
    grid->addWidget(label, 0, 0, Qt::AlignTop);
    // Each entry shows beside it the device it stands for on this machine.
    port_list_ = new QTreeWidget(this);
    port_list_->setObjectName(QStringLiteral("port_list"));
    port_list_->setColumnCount(2);
    port_list_->setHeaderHidden(true);
    port_list_->setRootIsDecorated(false);
    port_list_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->addWidget(port_list_, 0, 1, 1, 2);
    auto* ok = make_button(this, "ok_button", QStringLiteral("&OK"));
    ok->setDefault(true);
    auto* cancel = make_button(this, "cancel_button", QStringLiteral("&Cancel"));
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    connect(ok, &QPushButton::clicked, this, &LinkParametersDialog::ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &LinkParametersDialog::reject);

    // The copies must be taken before the selection handler is connected, since from then on a
    // pick changes the state.
    saved_settings_ = state_.link_settings;
    saved_link_kind_ = state_.link_kind;
    // Rows are added in number order from 0, so row 0 is \"None\" and row 3 is \"COM3:\". Another
    // order or an extra row would store wrong port numbers.
    for (int n = 0; n <= kMaxPortNumber; ++n) {
        const QString entry = n == 0 ? QStringLiteral("None") : QStringLiteral("COM%1:").arg(n);
        const QString device = n == 0 || !devices_ ? QString() : devices_(n);
        new QTreeWidgetItem(port_list_, {entry, device});
    }
    port_list_->resizeColumnToContents(0);
    port_list_->resizeColumnToContents(1);
    port_list_->setMinimumWidth(port_list_->columnWidth(0) + port_list_->columnWidth(1) + 24);
    // Five entries, all in sight: no scroll bar.
    port_list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    port_list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The style has to be applied before the rows are measured, or the hint could come from
    // another font.
    port_list_->ensurePolished();
    // With five rows of 20 pixels and a frame of 1, the height is 5 * 20 + 2 * 1 + 4 = 106.
    port_list_->setFixedHeight((kMaxPortNumber + 1) * port_list_->sizeHintForRow(0) +
                               2 * port_list_->frameWidth() + 4);
    // A stored port outside the list selects no row and stays as it is until the user picks one.
    const int port = state_.link_settings.port;
    // The chosen entry is the current one too: the arrow keys move on from it.
    if (port >= 0 && port <= kMaxPortNumber)
        port_list_->setCurrentItem(port_list_->topLevelItem(port));
    // Connected after the preselection, so opening the dialog writes nothing. An empty selection
    // keeps the last port.
    connect(port_list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const auto selected = port_list_->selectedItems();
        if (!selected.isEmpty())
            state_.link_settings.port =
                static_cast<std::int16_t>(port_list_->indexOfTopLevelItem(selected.first()));
    });
    center_on_screen(this);
}

void LinkParametersDialog::ok_clicked() {
    // The order matters: with port 0 or the keyboard link the test is skipped and no port is
    // opened.
    const bool usable = state_.link_settings.port == 0 || state_.via_keyboard() ||
                        test_link_settings(own_port_, state_.link_settings, devices_);
    if (!usable) {
        prompt_.beep();
        prompt_.tell(
            QStringLiteral("RS232 - Error"),
            QStringLiteral("Port not available or parameters not valid.Review configuration"),
            PromptIcon::Error);
    }
    // The keyboard link always counts as usable, so this notice never follows the error above. It
    // runs before the dialog closes.
    if (state_.via_keyboard() && state_.show_keyboard_notice && show_notice_) show_notice_();
    if (usable) accept();
}

void LinkParametersDialog::reject() {
    // Restored before the base call, so the old settings are back when exec returns. Escape comes
    // through here as well.
    state_.link_settings = saved_settings_;
    state_.link_kind = saved_link_kind_;
    QDialog::reject();
}

}  // namespace quayline
