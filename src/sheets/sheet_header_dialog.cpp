#include "sheets/sheet_header_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "sheets/command_list.h"
#include "sheets/rs485_print_options_dialog.h"
#include "sheets/html_sheet.h"

namespace quayline {

SheetHeaderDialog::SheetHeaderDialog(AppState& state, Prompt& prompt, QDate today, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      today_(today) {
    setObjectName(QStringLiteral("frm_sheet_header"));
    setWindowTitle(QStringLiteral("Base Station configuration sheet header"));

    txt_header_user_ = new QLineEdit(this);
    txt_header_user_->setObjectName(QStringLiteral("txt_header_user"));
    txt_header_sheet_name_ = new QLineEdit(this);
    txt_header_sheet_name_->setObjectName(QStringLiteral("txt_header_sheet_name"));
    chk_modify_config_ = new QCheckBox(QStringLiteral("Just modify configuration"), this);
    chk_modify_config_->setObjectName(QStringLiteral("chk_modify_config"));
    cmd_ok_sheet_header_ = new QPushButton(QStringLiteral("&Ok"), this);
    cmd_ok_sheet_header_->setObjectName(QStringLiteral("cmd_ok_sheet_header"));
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

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    prompt.beep();
}

SheetHeaderDialog::~SheetHeaderDialog() = default;

void SheetHeaderDialog::closeEvent(QCloseEvent* event) {
    if (result() != QDialog::Accepted) event->ignore();  // only OK closes it
}

void SheetHeaderDialog::ok_clicked() {
    apply_sheet_options(state_.lst_bar_prt, chk_modify_config_->isChecked(), print_options_->options());
    header_ = {txt_header_user_->text(), txt_header_sheet_name_->text(), sheet_date_text(today_)};
    accept();
}

}  // namespace quayline
