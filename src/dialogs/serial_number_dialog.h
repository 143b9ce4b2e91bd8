#pragma once

#include <QDialog>
#include <array>

#include "base/prompt.h"
#include "core/app_state.h"
#include "core/snapshot.h"

class QLineEdit;
class QPushButton;

namespace quayline {

// "Base Station Serial Number": the ten packed digits of cells 0x38..0x3C.
// The text reaches the cells only through OK; it can be typed in test mode,
// and with the keyboard link an on-screen keypad is shown.
class SerialNumberDialog : public QDialog {
    Q_OBJECT
public:
    SerialNumberDialog(AppState& state, Prompt& prompt, QWidget* parent = nullptr);

    void accept() override;  // stores a valid number, else tells and stays
    void reject() override;  // the cells as they were at opening

private:
    void press_key(int digit);

    AppState& state_;
    Prompt& prompt_;
    DialogSnapshot snapshot_;
    QLineEdit* serial_text_;
    std::array<QPushButton*, 10> keypad_buttons_{};
    QPushButton* clear_button_;
};

}  // namespace quayline
