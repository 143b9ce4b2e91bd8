#pragma once

#include <QString>
#include <memory>

#include "base/result.h"
#include "platform/keyboard_locks.h"

struct _XDisplay;

namespace quayline {

// The lock states of an X server's core keyboard, through XKB: Caps Lock and
// Num Lock as locked modifiers, Scroll Lock as its named indicator (it has no
// modifier in the usual keymaps). Works on any X server, XWayland included.
class X11KeyboardLocks : public KeyboardLocks {
public:
    // Connects to `display_name` (empty: the DISPLAY of the environment).
    static Result<std::unique_ptr<X11KeyboardLocks>> open(const QString& display_name = {});
    ~X11KeyboardLocks() override;
    X11KeyboardLocks(const X11KeyboardLocks&) = delete;
    X11KeyboardLocks& operator=(const X11KeyboardLocks&) = delete;

    std::optional<LockStates> read() override;
    bool write(const LockStates& states) override;

    _XDisplay* display() const { return display_; }

private:
    X11KeyboardLocks(_XDisplay* display, unsigned num_mask, unsigned long scroll_atom)
        : display_(display), num_mask_(num_mask), scroll_atom_(scroll_atom) {}

    _XDisplay* display_;
    unsigned num_mask_;
    unsigned long scroll_atom_;
};

}  // namespace quayline
