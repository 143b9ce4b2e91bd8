#pragma once

#include <QString>
#include <memory>

#include "base/result.h"
#include "link/keyboard_answer.h"
#include "link/keyboard_transmission.h"
#include "platform/x11_answer_window.h"
#include "platform/x11_keyboard_locks.h"

namespace quayline {

// The keyboard link for programs without windows of their own (the
// command-line tool, the benchmark): the X server's locks, and a small
// window of its own that takes the focus whenever the base's answer is due.
// It shows no gauge.
class X11KeyboardSession : public KeyboardPanel {
public:
    static Result<std::unique_ptr<X11KeyboardSession>> open(const QString& title);

    X11KeyboardLocks& locks() { return *locks_; }
    TypedAnswer& answer() { return answer_; }

    void set_gauge_range(int, int) override {}
    void set_gauge_value(int) override {}
    void show_gauge(bool) override {}
    void set_label(const QString&) override {}
    void show_label(bool) override {}
    void focus_answer() override { window_->take_focus(); }

private:
    X11KeyboardSession(std::unique_ptr<X11KeyboardLocks> locks,
                       std::unique_ptr<X11AnswerWindow> window);

    std::unique_ptr<X11KeyboardLocks> locks_;
    std::unique_ptr<X11AnswerWindow> window_;
    TypedAnswer answer_;
};

}  // namespace quayline
