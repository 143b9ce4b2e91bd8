#pragma once

#include "core/snapshot.h"

namespace quayline {

// The Cancel copy of a dialog that may grow or shrink the mask area: the
// image and cfg_size as they were at opening.
class SizedSnapshot {
public:
    void take_snapshot(const AppState& state);
    // Puts back cfg_size and all 256 cells: an area that grew and shrank
    // again wrote cells past both counts, and those come back too.
    void restore_snapshot(AppState& state) const;

private:
    DialogSnapshot cells_;
    int cfg_size_ = 0;
};

}  // namespace quayline
