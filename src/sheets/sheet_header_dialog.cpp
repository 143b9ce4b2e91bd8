#include "sheets/sheet_header_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "sheets/command_list.h"
#include "sheets/rs485_print_options_dialog.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

SheetHeaderDialog::SheetHeaderDialog(AppState& state, Prompt& prompt, QDate today, QWidget* parent)
    : QDialog(parent), state_(state), today_(today) {
    prepare_dialog(this, "frm_sheet_header",
                   QStringLiteral("Base Station configuration sheet header"));

    txt_header_user_ = new QLineEdit(this);
    txt_header_user_->setObjectName(QStringLiteral("txt_header_user"));
    txt_header_sheet_name_ = new QLineEdit(this);
    txt_header_sheet_name_->setObjectName(QStringLiteral("txt_header_sheet_name"));
    chk_modify_config_ = new QCheckBox(QStringLiteral("Just modify configuration"), this);
    chk_modify_config_->setObjectName(QStringLiteral("chk_modify_config"));
    cmd_ok_sheet_header_ = make_button(this, "cmd_ok_sheet_header", QStringLiteral("&Ok"));
    cmd_ok_sheet_header_->setDefault(true);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Customer:"), txt_header_user_);
    form->addRow(QStringLiteral("Sheet name:"), txt_header_sheet_name_);
    form->addRow(chk_modify_config_);
    form->addRow(cmd_ok_sheet_header_);
    form->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmd_ok_sheet_header_, &QPushButton::clicked, this, &SheetHeaderDialog::ok_clicked);

    // Loaded hidden: its state comes from the image now.
    print_options_ = new Rs485PrintOptionsDialog(state_.cfg_image, this);

    center_on_screen(this);
    prompt.beep();
}

SheetHeaderDialog::~SheetHeaderDialog() = default;

void SheetHeaderDialog::closeEvent(QCloseEvent* event) {
    if (result() != QDialog::Accepted) event->ignore();  // only OK closes it
}

void SheetHeaderDialog::ok_clicked() {
    apply_sheet_options(state_.lst_bar_prt, chk_modify_config_->isChecked(),
                        print_options_->options());
    header_ = {txt_header_user_->text(), txt_header_sheet_name_->text(), sheet_date_text(today_)};
    accept();
}

}  // namespace quayline
