#pragma once

#include <QDialog>

#include "base/prompt.h"
#include "core/app_state.h"

class QCheckBox;

namespace quayline {

// The notice shown when the keyboard link is chosen: the base must sit in the
// keyboard line. "Don't show this message again." holds until the program ends.
class KeyboardNoticeDialog : public QDialog {
    Q_OBJECT
public:
    KeyboardNoticeDialog(AppState& state, Prompt& prompt, QWidget* parent = nullptr);

    static QString notice_text();

    // Accept is the only way out: Escape would drop the user's tick.
    void reject() override {}

private:
    AppState& state_;
    QCheckBox* dont_show_again_check_;
};

}  // namespace quayline
