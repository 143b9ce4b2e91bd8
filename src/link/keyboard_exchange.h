#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "base/prompt.h"
#include "base/result.h"
#include "core/app_state.h"
#include "link/keyboard_answer.h"
#include "link/keyboard_transmission.h"
#include "link/link_operation.h"
#include "platform/keyboard_locks.h"

namespace quayline {

// Longest answers kept: a configuration is 257 groups of two hexadecimal
// digits and a blank; a version line two digits a character of a version
// text far longer than any firmware names itself.
constexpr int kConfigurationAnswerLength = 771;
constexpr int kVersionAnswerLimit = 256;

// The five operations over the keyboard line: what goes out as lock
// changes, what the base must type back. Results land in the program state
// (`cfg_image`, `cfg_size`, `cfg_base_copy`, `base_version_text`). A failure
// carries the text the user reads, and failure_title() the title of its box;
// the successes' own messages, and the beeps on the way, go to the prompt.
class KeyboardExchange {
public:
    KeyboardExchange(AppState& state, Prompt& prompt, KeyboardLocks& locks, TypedAnswer& answer,
                     KeyboardPanel& panel, KeyboardTimings timings = {});

    Status run(LinkOperation op);
    Status load();
    Status save();
    Status restore_defaults();
    Status read_version();
    Status reset();

    // The title of the box that tells the last failure.
    const QString& failure_title() const { return failure_title_; }

private:
    bool send(const QByteArray& text, SendMode mode = SendMode::Command);
    WaitEnd wait_for_ack(int ms);
    Status receive_configuration(const QString& title, bool into_base_copy);
    Status keeping_cells_in_use_on_failure(const std::function<Status()>& steps);
    void tell(const QString& title, const QString& text);
    Failure fail(const QString& title, const QString& text) {
        failure_title_ = title;
        return failure(text);
    }
    void begin(int gauge_maximum, const QString& label);

    AppState& state_;
    Prompt& prompt_;
    KeyboardLocks& locks_;
    TypedAnswer& answer_;
    KeyboardPanel& panel_;
    KeyboardTimings timings_;
    QString failure_title_;
};

// The window's caption and status line for each operation.
QString keyboard_caption(LinkOperation op);
QString keyboard_status(LinkOperation op);

}  // namespace quayline
