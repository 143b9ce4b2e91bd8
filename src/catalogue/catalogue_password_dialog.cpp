#include "catalogue/catalogue_password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "catalogue/catalogue_password.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {
constexpr int kTypedLength = 5;
}

CataloguePasswordDialog::CataloguePasswordDialog(const QString& password, Prompt& prompt,
                                                 QWidget* parent)
    : QDialog(parent), password_(password) {
    prepare_dialog(this, "frm_password", QStringLiteral("Password"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(QStringLiteral("Password:"), this));
    txt_password_ = new QLineEdit(this);
    txt_password_->setObjectName(QStringLiteral("txt_password"));
    txt_password_->setEchoMode(QLineEdit::Password);
    // A password set longer than the usual five letters can still be typed.
    txt_password_->setMaxLength(std::max<int>(kTypedLength, static_cast<int>(password_.size())));
    row->addWidget(txt_password_);
    connect(txt_password_, &QLineEdit::returnPressed, this, &CataloguePasswordDialog::enter);
    row->setSizeConstraint(QLayout::SetFixedSize);
    center_on_screen(this);
    prompt.beep();
}

CataloguePasswordDialog::~CataloguePasswordDialog() { txt_password_->clear(); }

void CataloguePasswordDialog::enter() {
    answer_ = password_matches(txt_password_->text(), password_);
    txt_password_->clear();
    accept();
}

}  // namespace quayline
