/*
 * Counts every write attempt, failing ones included; a refused or throwing attempt leaves states
 * and record unchanged, and on_write runs after both are updated.
 */
#include "platform/simulated_keyboard_locks.h"

#include <stdexcept>

namespace quayline {

bool SimulatedKeyboardLocks::write(const LockStates& states) {
    ++count_;
    if (throw_at && *throw_at == count_) throw std::runtime_error("simulated keyboard failure");
    if (fail_at && *fail_at == count_) return false;
    const LockStates before = states_;
    states_ = states;
    writes_.push_back(states);
    if (on_write) on_write(before, states);
    return true;
}

}  // namespace quayline
