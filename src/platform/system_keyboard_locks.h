#pragma once

#include <memory>

#include "base/result.h"
#include "platform/keyboard_locks.h"

namespace quayline {

// This machine's keyboard locks: the Windows keyboard state table, or an X
// server's locks when there is an X display. Elsewhere (a console, Wayland
// without XWayland) the failure says why the keyboard link cannot work.
Result<std::unique_ptr<KeyboardLocks>> open_system_keyboard_locks();

}  // namespace quayline
