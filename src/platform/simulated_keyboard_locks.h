#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/keyboard_locks.h"

namespace quayline {

// Lock states held in memory, for tests: every write is recorded in order,
// and a test can listen to the writes (as a base in the line would), make a
// write fail or make it throw.
class SimulatedKeyboardLocks : public KeyboardLocks {
public:
    explicit SimulatedKeyboardLocks(LockStates initial = {}) : states_(initial) {}

    std::optional<LockStates> read() override { return states_; }
    bool write(const LockStates& states) override;

    const LockStates& states() const { return states_; }
    const std::vector<LockStates>& writes() const { return writes_; }
    void clear_writes() { writes_.clear(); }

    // Called after each accepted write with the states before and after it.
    std::function<void(const LockStates& before, const LockStates& after)> on_write;
    // Write number n (from 1, counted over the whole life) fails, or throws.
    std::optional<int> fail_at;
    std::optional<int> throw_at;

private:
    LockStates states_;
    std::vector<LockStates> writes_;
    int count_ = 0;
};

}  // namespace quayline
