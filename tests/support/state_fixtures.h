#pragma once

#include <vector>

#include "core/app_state.h"
#include "core/param_table.h"

namespace quayline::test {

// The program as a load from a file or the base leaves it: `cells` in all
// three images, cfg_size their count, the configuration loaded.
inline void load_cells(AppState& state, const std::vector<int>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int address = static_cast<int>(i);
        state.cfg_image.set(address, cells[i]);
        state.cfg_base_copy.set(address, cells[i]);
        state.cfg_file_copy.set(address, cells[i]);
    }
    state.cfg_size = static_cast<int>(cells.size());
    state.cfg_loaded = true;
}

// The same with the base's factory configuration.
inline void load_defaults(AppState& state) { load_cells(state, default_configuration()); }

}  // namespace quayline::test
