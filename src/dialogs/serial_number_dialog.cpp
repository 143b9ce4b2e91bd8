/*
 * Lets the user view and change the serial number, by typing or with an on-screen keypad. The
 * constructor loads the text from the cells, and typing and key presses change only that text. OK
 * packs and checks it, and only a valid number is written to the image and reported as an edit.
 * The field is enabled by test mode and the keypad is shown by the keyboard link, two independent
 * conditions.
 */
#include "dialogs/serial_number_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/serial_number.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/digit_entry.h"

namespace quayline {

SerialNumberDialog::SerialNumberDialog(AppState& state, Prompt& prompt, QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt) {
    BusyCursor busy;
    prepare_dialog(this, "serial_number_dialog", QStringLiteral("Base Station Serial Number"));
    auto* grid = new QGridLayout(this);
    auto* serial_label = make_label(this, QStringLiteral("serial_label"),
                                    QStringLiteral("Base Station Serial Number:"));
    serial_text_ = new QLineEdit(this);
    serial_text_->setObjectName(QStringLiteral("serial_text"));
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(12);
    big.setBold(true);
    serial_text_->setFont(big);
    accept_digits_only(serial_text_, kSerialNumberDigits, prompt_);
    auto* ok = make_button(this, "ok_button", QStringLiteral("&Ok"));
    auto* cancel = make_button(this, "cancel_button", QStringLiteral("&Cancel"));
    ok->setDefault(true);
    grid->addWidget(serial_label, 0, 0, 1, 3);
    grid->addWidget(serial_text_, 1, 0, 1, 3);
    grid->addWidget(ok, 2, 0);
    grid->addWidget(cancel, 2, 2);

    // The keypad: 7 8 9, 4 5 6, 1 2 3, then a wide 0 beside Clear.
    for (int k = 0; k <= 9; ++k) {
        // The name is kept in a local so that constData stays valid during the call that uses it.
        const QByteArray name = "keypad_button_" + QByteArray::number(k);
        keypad_buttons_[k] = make_button(this, name.constData(), QString::number(k));
        connect(keypad_buttons_[k], &QPushButton::clicked, this, [this, k] { press_key(k); });
        // Rows count down from 9 and columns up from 1: key 7 lands in row 3, column 0, and key 1
        // in row 3 + 8 / 3 = 5, column 0. Zero does not fit this pattern and is placed after the
        // loop.
        if (k > 0) grid->addWidget(keypad_buttons_[k], 3 + (9 - k) / 3, (k - 1) % 3);
    }
    grid->addWidget(keypad_buttons_[0], 6, 0, 1, 2);
    clear_button_ = make_button(this, "clear_button", QStringLiteral("&Clear"));
    grid->addWidget(clear_button_, 6, 2);
    connect(clear_button_, &QPushButton::clicked, serial_text_, &QLineEdit::clear);
    connect(ok, &QPushButton::clicked, this, &SerialNumberDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &SerialNumberDialog::reject);

    snapshot_.take_snapshot(state_);
    // A cell with a nibble above 9 shows a letter here, for example "A1", and OK refuses the text
    // until it is replaced by digits.
    serial_text_->setText(serial_number_text(state_.cfg_image));
    serial_text_->setEnabled(state_.test_mode);
    // Without the keyboard link the window is too short to show the keypad.
    for (QPushButton* b : keypad_buttons_) b->setVisible(state_.via_keyboard());
    // Visibility is settled before the window is centred, because hidden widgets take no room in
    // the layout and so change the final size.
    clear_button_->setVisible(state_.via_keyboard());
    grid->setSizeConstraint(QLayout::SetFixedSize);
    center_on_screen(this);
}

// Adds the digit at the end, wherever the text cursor is. The field opens with a full ten
// characters, so a key only beeps until Clear or an edit makes room.
void SerialNumberDialog::press_key(int digit) {
    if (serial_text_->text().size() < kSerialNumberDigits) {
        serial_text_->setText(serial_text_->text() + QString::number(digit));
    } else {
        prompt_.beep();
    }
}

// On refusal it returns without calling the base class, so the dialog stays open with the text as
// typed and the image unchanged. The packed value is read only after the check has passed.
void SerialNumberDialog::accept() {
    const auto packed = pack_serial_number(serial_text_->text());
    if (!packed) {
        prompt_.beep();
        prompt_.tell(QStringLiteral("Base Serial Number"), packed.reason(), PromptIcon::Error);
        return;
    }
    write_serial_number(state_.cfg_image, *packed);
    state_.edited();
    QDialog::accept();
}

// Restores first and then closes, and reports no edit.
void SerialNumberDialog::reject() {
    snapshot_.restore_snapshot(state_);
    QDialog::reject();
}

}  // namespace quayline
