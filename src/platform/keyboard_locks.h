#pragma once

// Plain C++ on purpose: the Windows implementation is built without Qt.
#include <optional>

namespace quayline {

// The three lock states of the PC keyboard. A base in the keyboard line sees
// them as the indicator commands the PC sends down the line.
struct LockStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;

    friend bool operator==(const LockStates&, const LockStates&) = default;
};

// Reads and sets the keyboard's lock states. A write sets all three at once;
// an implementation puts Num Lock and Scroll Lock in place before Caps Lock,
// because a base reads the other two at the moment Caps Lock changes.
class KeyboardLocks {
public:
    virtual ~KeyboardLocks() = default;

    // The states as the system holds them now; nothing when it cannot tell.
    virtual std::optional<LockStates> read() = 0;
    // False when the system refused the write.
    virtual bool write(const LockStates& states) = 0;
};

}  // namespace quayline
