/*
 * Asks for the password in one masked field and keeps the verdict for the caller to read through
 * answer(). Enter compares, wipes the field and accepts whether or not the password was right, so
 * the dialog's result code does not tell the two apart.
 */
#include "catalogue/catalogue_password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "catalogue/catalogue_password.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {
// The least the field takes; a password of eight characters raises the limit to eight.
constexpr int kTypedLength = 5;
}

CataloguePasswordDialog::CataloguePasswordDialog(const QString& password, Prompt& prompt,
                                                 QWidget* parent)
    : QDialog(parent), password_(password) {
    prepare_dialog(this, "frm_password", QStringLiteral("Password"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(make_label(this, QString(), QStringLiteral("Password:")));
    password_field_ = new QLineEdit(this);
    password_field_->setObjectName(QStringLiteral("txt_password"));
    password_field_->setEchoMode(QLineEdit::Password);
    // A password set longer than the usual five letters can still be typed.
    password_field_->setMaxLength(std::max<int>(kTypedLength, static_cast<int>(password_.size())));
    row->addWidget(password_field_);
    connect(password_field_, &QLineEdit::returnPressed, this, &CataloguePasswordDialog::enter);
    row->setSizeConstraint(QLayout::SetFixedSize);
    center_on_screen(this);
    prompt.beep();
}

// Closing without Enter skips enter(), so the typed text is wiped here; the field still exists, as
// child widgets go after this body.
CataloguePasswordDialog::~CataloguePasswordDialog() { password_field_->clear(); }

void CataloguePasswordDialog::enter() {
    answer_ = password_matches(password_field_->text(), password_);
    password_field_->clear();
    accept();
}

}  // namespace quayline
