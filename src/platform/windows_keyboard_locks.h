#pragma once

// Built without Qt: besides the Windows program, a cross compiler checks it
// on every Linux build.
#include "platform/keyboard_locks.h"

namespace quayline {

// The lock states through the system's keyboard state table (entries 20 Caps
// Lock, 144 Num Lock, 145 Scroll Lock). Writing the table changes what
// programs read, not the lights: each lock that has to change also gets a
// synthetic press and release, which the system passes to the keyboard as an
// indicator command.
class WindowsKeyboardLocks : public KeyboardLocks {
public:
    std::optional<LockStates> read() override;
    bool write(const LockStates& states) override;
};

}  // namespace quayline
