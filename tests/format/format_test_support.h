#pragma once

#include <initializer_list>
#include <vector>

#include "core/app_state.h"
#include "support/state_fixtures.h"

namespace quayline::test {

// A program state holding the factory configuration: 97 cells, empty masks.
inline AppState default_state() {
    AppState state;
    load_defaults(state);
    return state;
}

// Writes `values` from cell 91 on and sets cfg_size to end right after them:
// the mask area written out by hand.
inline void set_mask_area(AppState& state, std::initializer_list<int> values) {
    int a = 91;
    for (int v : values) state.cfg_image.set(a++, v);
    state.cfg_size = a;
}

// Cells from..to, for comparing against a literal list.
inline std::vector<int> cells_of(const AppState& state, int from, int to) {
    std::vector<int> out;
    for (int a = from; a <= to; ++a) out.push_back(state.cfg_image.value(a));
    return out;
}

}  // namespace quayline::test
