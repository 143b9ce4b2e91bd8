#pragma once

#include "core/app_state.h"

namespace quayline {

// A dialog's copy of the image for its Cancel. Dialogs edit cfg_image at
// once; Cancel puts back what the cells in use held when the dialog opened.
class DialogSnapshot {
public:
    // Copies cells 0..cfg_size-1 of cfg_image.
    void take_snapshot(const AppState& state);
    // Copies cells 0..cfg_size-1 back, with cfg_size as it is now. Cells the
    // count did not cover at opening come back as they were then too. The
    // listeners hear of it as an edit (undone).
    void restore_snapshot(AppState& state) const;

private:
    ConfigImage cells_;
};

// A bit-field edit: cell := (cell AND NOT mask) OR (value AND mask); the
// other bits of the cell stay.
void write_bits(ConfigImage& image, int address, int mask, int value);

}  // namespace quayline
