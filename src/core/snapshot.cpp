#include "core/snapshot.h"

namespace quayline {

void DialogSnapshot::take_snapshot(const AppState& state) {
    // The whole image is kept: a dialog that enlarges cfg_size (the masks)
    // must not bring back empty cells in place of the ones it found.
    cells_ = state.cfg_image;
}

void DialogSnapshot::restore_snapshot(AppState& state) const {
    copy_image(cells_, state.cfg_image, state.cfg_size);
    state.edited();
}

void write_bits(ConfigImage& image, int address, int mask, int value) {
    image.set(address, (image.value(address) & ~mask & 0xFF) | (value & mask));
}

}  // namespace quayline
