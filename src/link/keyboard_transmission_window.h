#pragma once

#include <QDialog>

#include "core/app_state.h"
#include "link/keyboard_exchange.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace quayline {

// The window `frm_keyb` that carries one keyboard-link operation: it warns
// that the keyboard will be busy, runs the operation on Accept, and closes
// itself when the operation ends. The base's typing lands in the invisible
// answer box `txtBufferIn`, which holds the focus while an answer is due.
class KeyboardTransmissionWindow : public QDialog, private KeyboardPanel {
    Q_OBJECT
public:
    KeyboardTransmissionWindow(AppState& state, Prompt& prompt, KeyboardLocks& locks,
                               KbdOperation op, KeyboardTimings timings = {},
                               QWidget* parent = nullptr);

    // The warning shown before Accept, its lines joined by CR.
    static QString warning_text();

    // True once Accept ran the operation and it did its work. Cancel, or a
    // failed operation, leaves it false.
    bool succeeded() const { return succeeded_; }

    void reject() override;

private:
    void on_accept();
    bool eventFilter(QObject* watched, QEvent* event) override;

    void set_gauge_range(int minimum, int maximum) override;
    void set_gauge_value(int value) override;
    void show_gauge(bool shown) override;
    void set_label(const QString& text) override;
    void show_label(bool shown) override;
    void focus_answer() override;

    AppState& state_;
    Prompt& prompt_;
    KeyboardLocks& locks_;
    KbdOperation op_;
    KeyboardTimings timings_;
    TypedAnswer answer_;
    bool running_ = false;
    bool succeeded_ = false;

    QLabel* ssp_keyb_wrning_;
    QLabel* lbl_status_;
    QProgressBar* gauge_keyb_;
    QLabel* lbl_percent_keyb_;
    QLineEdit* txtBufferIn_;
    QPushButton* cmd_Accept_keyb_tx_;
    QPushButton* cmd_Cancel_keyb_tx_;
};

// Runs `op` in the keyboard window on this machine's keyboard locks, or says
// in a message box why the keyboard link cannot work here. True when the
// operation did its work.
bool run_keyboard_window(AppState& state, Prompt& prompt, KbdOperation op, QWidget* parent);

}  // namespace quayline
