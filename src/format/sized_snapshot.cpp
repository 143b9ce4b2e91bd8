#include "format/sized_snapshot.h"

#include <algorithm>

namespace quayline {

void SizedSnapshot::take_snapshot(const AppState& state) {
    cells_.take_snapshot(state);
    cfg_size_ = state.cfg_size;
}

void SizedSnapshot::restore_snapshot(AppState& state) const {
    state.cfg_size = std::max(state.cfg_size, cfg_size_);
    cells_.restore_snapshot(state);
    state.cfg_size = cfg_size_;
}

}  // namespace quayline
