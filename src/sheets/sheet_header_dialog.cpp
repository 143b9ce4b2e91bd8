/*
 * Asks for the customer, the sheet name and whether the sheet only modifies a configuration, then
 * finishes the command list in AppState with the answers. The caller must have built
 * state.printed_commands beforehand, because OK changes that list in place. The RS485 choices come
 * from a hidden child dialog, read from the image when this dialog is constructed.
 */
#include "sheets/sheet_header_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "sheets/command_list.h"
#include "sheets/rs485_print_options_dialog.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

SheetHeaderDialog::SheetHeaderDialog(AppState& state, Prompt& prompt, QDate today, QWidget* parent)
    : QDialog(parent), state_(state), today_(today) {
    prepare_dialog(this, "sheet_header_dialog",
                   QStringLiteral("Base Station configuration sheet header"));

    customer_text_ = new QLineEdit(this);
    customer_text_->setObjectName(QStringLiteral("customer_text"));
    sheet_name_text_ = new QLineEdit(this);
    sheet_name_text_->setObjectName(QStringLiteral("sheet_name_text"));
    modify_only_check_ =
        make_check_box(this, "modify_only_check", QStringLiteral("Just modify configuration"));
    ok_button_ = make_button(this, "ok_button", QStringLiteral("&Ok"));
    ok_button_->setDefault(true);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Customer:"), customer_text_);
    form->addRow(QStringLiteral("Sheet name:"), sheet_name_text_);
    form->addRow(modify_only_check_);
    form->addRow(ok_button_);
    form->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok_button_, &QPushButton::clicked, this, &SheetHeaderDialog::ok_clicked);

    // Loaded hidden: its state comes from the image now.
    print_options_ = new Rs485PrintOptionsDialog(state_.cfg_image, this);

    center_on_screen(this);
    prompt.beep();
}

SheetHeaderDialog::~SheetHeaderDialog() = default;

void SheetHeaderDialog::closeEvent(QCloseEvent* event) {
    // result() becomes Accepted only through accept(), so a close before OK is ignored.
    if (result() != QDialog::Accepted) event->ignore();  // only OK closes it
}

// The list and header_ are completed before accept(), which emits finished and lets the waiting
// caller read them. The empty last field is the configuration file, which print_configuration
// fills in.
void SheetHeaderDialog::ok_clicked() {
    apply_sheet_options(state_.printed_commands, modify_only_check_->isChecked(),
                        print_options_->options());
    header_ = {customer_text_->text(), sheet_name_text_->text(), sheet_date_text(today_), {}};
    accept();
}

}  // namespace quayline
