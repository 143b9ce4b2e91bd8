#pragma once

#include "dialogs/snapshot.h"

namespace quayline {

// The Cancel copy of a dialog that may grow or shrink the mask area: the
// cells and cfg_size as they were at opening.
class SizedSnapshot {
public:
    void take_snapshot(const AppState& state);
    // Puts back cfg_size and every cell either count covers, so that cells a
    // grown area wrote past the old count come back too.
    void restore_snapshot(AppState& state) const;

private:
    DialogSnapshot cells_;
    int cfg_size_ = 0;
};

}  // namespace quayline
