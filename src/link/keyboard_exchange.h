#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/result.h"
#include "core/config_image.h"
#include "link/base_connection.h"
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
// changes, what the base must type back. Each returns what the base sent;
// the caller keeps it. A failure carries the text the user reads, and
// failure_title() the title of its box. Nothing here asks or tells the user.
class KeyboardExchange {
public:
    // The whole memory, cell 0 first.
    using Cells = std::vector<std::uint8_t>;

    KeyboardExchange(KeyboardLocks& locks, TypedAnswer& answer, KeyboardPanel& panel,
                     KeyboardTimings timings = {});

    Result<Cells> load();
    // Sends all 256 cells of `image`; the observer hears when the base has
    // taken them, before it stores them.
    Status save(const ConfigImage& image, TransferObserver& observer);
    Result<Cells> restore_defaults();
    Result<QString> read_version();
    Status reset();

    // The title of the box that tells the last failure.
    const QString& failure_title() const { return failure_title_; }

private:
    bool send(const QByteArray& text, SendMode mode = SendMode::Command);
    WaitEnd wait_for_ack(int ms);
    Result<Cells> receive_configuration(const QString& title);
    Failure fail(const QString& title, const QString& text) {
        failure_title_ = title;
        return failure(text);
    }
    void begin(int gauge_maximum, const QString& label);

    KeyboardLocks& locks_;
    TypedAnswer& answer_;
    KeyboardPanel& panel_;
    KeyboardTimings timings_;
    QString failure_title_;
};

// The window's caption and status line for each operation.
QString keyboard_caption(LinkOperation op);
QString keyboard_status(LinkOperation op);
// What the user is told when an operation succeeded, if anything.
std::optional<SuccessNotice> keyboard_success_notice(LinkOperation op);

}  // namespace quayline
