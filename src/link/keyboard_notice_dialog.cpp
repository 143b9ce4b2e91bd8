/*
 * Builds a notice with a message, a tick box and one Accept button, and beeps once as the last
 * step of construction. The user's choice travels through the shared AppState, which is held by
 * reference and so must outlive the dialog. Only Accept writes it, just before closing.
 */
#include "link/keyboard_notice_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/dialog_frame.h"

namespace quayline {

QString KeyboardNoticeDialog::notice_text() {
    return QStringLiteral("You have selected a transmission via Keyboard.") +
           QStringLiteral("\r\r") + QStringLiteral("Please be sure that Base Station is ") +
           QStringLiteral("in 'Keyboard Mode' and it is 'WEDGE' ") +
           QStringLiteral("connected before performing any ") +
           QStringLiteral("Keyboard transmission.");
}

KeyboardNoticeDialog::KeyboardNoticeDialog(AppState& state, Prompt& prompt, QWidget* parent)
    : QDialog(parent), state_(state) {
    prepare_dialog(this, "keyboard_notice_dialog", QStringLiteral("Keyboard Transmission"));
    auto* column = new QVBoxLayout(this);
    auto* info = new QLabel(this);
    info->setObjectName(QStringLiteral("notice_label"));
    info->setWordWrap(true);
    info->setMinimumWidth(320);
    column->addWidget(info);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    dont_show_again_check_ = new QCheckBox(QStringLiteral("Don't show this message again."), this);
    dont_show_again_check_->setObjectName(QStringLiteral("dont_show_again_check"));
    column->addWidget(dont_show_again_check_);
    auto* ok = make_button(this, "accept_button", QStringLiteral("&Accept"));
    ok->setDefault(true);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    // The flag is the opposite of the tick and is written either way: ticked stores false,
    // unticked stores true. It is set before accept() so that whoever resumes when the dialog
    // closes already finds the new value.
    connect(ok, &QPushButton::clicked, this, [this] {
        state_.show_keyboard_notice = !dont_show_again_check_->isChecked();
        accept();
    });

    // The label draws line feeds; the text keeps its CR CR.
    info->setText(QString(notice_text()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // Keeps the text with its original carriage returns, which the visible label no longer has.
    info->setAccessibleDescription(notice_text());
    center_on_screen(this);
    prompt.beep();
}

}  // namespace quayline
