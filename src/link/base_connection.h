#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/prompt.h"
#include "base/result.h"
#include "core/config_image.h"
#include "link/link_operation.h"

namespace quayline {

// What a connection reports while cells cross it, so that the layer above
// can show the progress.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;
    // The base has answered; cells follow.
    virtual void transfer_started() = 0;
    // The cell at `address` received from the base, or sent to it (before
    // its echo).
    virtual void cell_transferred(int address) = 0;
    // The exchange is complete (the base has taken what was sent, or sent
    // all it had); the link may still be open and closes after this.
    virtual void transfer_finished() = 0;
};

// What a reading of the base's memory brought: the cells that came, from
// address 0 on, and how it ended. A reading that failed half way keeps the
// cells that came before the fault.
struct Reception {
    std::vector<std::uint8_t> cells;
    Status outcome;
    // The answer is always the whole memory: every cell is then in use.
    bool whole_memory = false;
};

// How far a save got: cells 0..cells_sent-1 went out (the last perhaps not
// echoed), and how it ended.
struct Transmission {
    int cells_sent = 0;
    Status outcome;
};

// A message that tells the user of an operation's success.
struct SuccessNotice {
    QString title;
    QString text;
};

// How the user is told that an operation on a link failed: the box's title
// and icon. The text is the failure's reason.
struct FailureNotice {
    QString title;
    PromptIcon icon = PromptIcon::Error;
};

// One way of reaching the base station: the serial line, or the keyboard
// line. The flows (LinkFlow) call these whichever link the user chose; an
// implementation speaks its protocol and returns what the base sent, values
// or failures, and never asks or tells the user anything itself nor keeps
// the program's state: the flow does.
//
// Each operation opens the link at its start and closes it on every way out,
// except that a successful start_defaults leaves it open for
// reload_defaults. Failures carry, in their reason, the text the user reads.
class BaseConnection {
public:
    virtual ~BaseConnection() = default;

    // Proves, before an exchange, that the link can be opened at all.
    virtual Status check() = 0;
    // Reads the base's configuration memory, reporting each cell as it
    // arrives.
    virtual Reception load(TransferObserver& observer) = 0;
    // Writes cells 0..cfg_size-1 of `image` into the base.
    virtual Transmission save(const ConfigImage& image, int cfg_size,
                              TransferObserver& observer) = 0;
    // Return to defaults, in two halves so that the user can be told between
    // them that the base restarts: the command, then the reading of the
    // memory the base restarted with.
    virtual Status start_defaults() = 0;
    virtual Reception reload_defaults(TransferObserver& observer) = 0;
    // The base's firmware version text.
    virtual Result<QString> version(TransferObserver& observer) = 0;
    // Makes the base restart.
    virtual Status reset() = 0;

    virtual FailureNotice failure_notice(LinkOperation operation) const = 0;
    // What the user is told when `operation` succeeded, if anything.
    virtual std::optional<SuccessNotice> success_notice(LinkOperation) const {
        return std::nullopt;
    }
};

}  // namespace quayline
