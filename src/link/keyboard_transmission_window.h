#pragma once

#include <QDialog>

#include "core/app_state.h"
#include "link/keyboard_connection.h"
#include "link/keyboard_exchange.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace quayline {

// The window `keyboard_transmission_window` that carries one keyboard-link
// operation: it warns that the keyboard will be busy, runs the operation on
// Accept, and closes itself when the operation ends. The base's typing lands in the invisible
// answer box `answer_box`, which holds the focus while an answer is due.
class KeyboardTransmissionWindow : public QDialog, private KeyboardPanel {
    Q_OBJECT
public:
    KeyboardTransmissionWindow(Prompt& prompt, KeyboardLocks& locks, LinkOperation op,
                               KeyboardTimings timings = {}, QWidget* parent = nullptr);

    // The warning shown before Accept, its lines joined by CR.
    static QString warning_text();

    // What Accept runs on the window's exchange: until set, nothing.
    void set_body(KeyboardRunner::Body body) { body_ = std::move(body); }
    // The operation's outcome once Accept ran it; Kind::Cancelled before.
    const Status& outcome() const { return outcome_; }
    bool succeeded() const { return outcome_.ok(); }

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

    Prompt& prompt_;
    KeyboardLocks& locks_;
    LinkOperation op_;
    KeyboardTimings timings_;
    TypedAnswer answer_;
    KeyboardRunner::Body body_;
    bool running_ = false;
    Status outcome_;

    QLabel* warning_panel_;
    QLabel* status_label_;
    QProgressBar* gauge_;
    QLabel* percent_label_;
    QLineEdit* answer_box_;
    QPushButton* accept_button_;
    QPushButton* cancel_button_;
};

// The program's keyboard operations: each runs in the keyboard window, on
// this machine's keyboard locks, above the window `parent` names then.
class KeyboardWindowRunner : public KeyboardRunner {
public:
    KeyboardWindowRunner(Prompt& prompt, std::function<QWidget*()> parent)
        : prompt_(prompt), parent_(std::move(parent)) {}
    Status run(LinkOperation op, const Body& body) override;

private:
    Prompt& prompt_;
    std::function<QWidget*()> parent_;
};

}  // namespace quayline
