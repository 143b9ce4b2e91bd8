/*
 * Restoring raises cfg_size to the full cell count while the cells go back, and sets the saved
 * size last.
 */
#include "format/sized_snapshot.h"

#include "core/memory_map.h"

namespace quayline {

void SizedSnapshot::take_snapshot(const AppState& state) {
    cells_.take_snapshot(state);
    cfg_size_ = state.cfg_size;
}

void SizedSnapshot::restore_snapshot(AppState& state) const {
    state.cfg_size = cells::kCellCount;
    cells_.restore_snapshot(state);
    state.cfg_size = cfg_size_;
}

}  // namespace quayline
