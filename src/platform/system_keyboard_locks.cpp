/*
 * Picks the keyboard locks implementation at compile time: Windows first, then X11 where it was
 * built in, otherwise a failure with a readable reason. A failure to open the X11 locks is handed
 * to the caller unchanged.
 */
#include "platform/system_keyboard_locks.h"

#if defined(Q_OS_WIN) || defined(_WIN32)
#include "platform/windows_keyboard_locks.h"
#elif defined(QUAYLINE_HAVE_X11)
#include "platform/x11_keyboard_locks.h"
#endif

namespace quayline {

Result<std::unique_ptr<KeyboardLocks>> open_system_keyboard_locks() {
#if defined(Q_OS_WIN) || defined(_WIN32)
    return std::unique_ptr<KeyboardLocks>(std::make_unique<WindowsKeyboardLocks>());
#elif defined(QUAYLINE_HAVE_X11)
    auto locks = X11KeyboardLocks::open();
    if (!locks) return locks.failure();
    return std::unique_ptr<KeyboardLocks>(std::move(*locks));
#else
    return failure(QStringLiteral(
        "This build of Quayline cannot set the keyboard's lock states: it was built without "
        "X11."));
#endif
}

}  // namespace quayline
