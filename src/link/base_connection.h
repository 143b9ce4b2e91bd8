#pragma once

#include <QString>

#include "base/prompt.h"
#include "base/result.h"
#include "core/config_image.h"
#include "link/link_operation.h"

namespace quayline {

// What a connection reports while cells cross it, so that the layer above
// can show the progress and keep its copies of the image cell by cell.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;
    // The base has answered; cells follow.
    virtual void transfer_started() = 0;
    // One cell received from the base, or sent to it (before its echo).
    virtual void cell_transferred(int address, int value) = 0;
    // The exchange is complete; the link is still open and closes after this.
    virtual void transfer_finished() = 0;
};

// How the user is told that an operation on a link failed: the box's title
// and icon. The text is the failure's reason.
struct FailureNotice {
    QString title;
    PromptIcon icon = PromptIcon::Error;
};

// One way of reaching the base station: the serial line, or the keyboard
// line. The flows (LinkFlow) call these whichever link the user chose; an
// implementation speaks its protocol and returns values or failures, and
// never asks or tells the user anything itself.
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
    // arrives; the number of cells the base sent.
    virtual Result<int> load(TransferObserver& observer) = 0;
    // Writes cells 0..cfg_size-1 of `image` into the base.
    virtual Status save(const ConfigImage& image, int cfg_size, TransferObserver& observer) = 0;
    // Return to defaults, in two halves so that the user can be told between
    // them that the base restarts: the command, then the reading of the
    // memory the base restarted with (the number of cells it sent).
    virtual Status start_defaults() = 0;
    virtual Result<int> reload_defaults(TransferObserver& observer) = 0;
    // The base's firmware version text.
    virtual Result<QString> version(TransferObserver& observer) = 0;
    // Makes the base restart.
    virtual Status reset() = 0;

    virtual FailureNotice failure_notice(LinkOperation operation) const = 0;
};

}  // namespace quayline
