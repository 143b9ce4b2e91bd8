// Random images through the mask walk, the preview's functions and the area
// operations: no crash, no sanitizer report, no cell outside 0..255, and an
// area that was whole stays whole after every operation that succeeds.
#include <cstddef>
#include <cstdint>

#include "core/app_state.h"
#include "core/memory_map.h"
#include "format/edit_functions.h"
#include "format/mask_area.h"
#include "format/mask_history.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

namespace {

using namespace quayline;

using fuzz::Input;

// Every mask walked as the preview walks it, each function on the text the
// ones before produced.
void walk_masks(const AppState& state, const QByteArray& sample) {
    for (int m = 0; m < cells::kMaskCount; ++m) {
        int cursor = find_mask_start(state.cfg_image, state.cfg_size, m);
        // The start may equal kCellCount, one past the last cell, so read_mask_step has to cope
        // with a cursor there.
        FUZZ_CHECK(cursor >= cells::kMaskAreaFirst && cursor <= cells::kCellCount);
        QByteArray text = sample;
        for (;;) {
            const MaskStep step = read_mask_step(state.cfg_image, state.cfg_size, cursor);
            if (step.what == MaskStep::What::End) break;
            // Each step must move the cursor forward, otherwise this endless loop would never
            // reach End on a damaged image.
            FUZZ_CHECK(step.next > cursor && step.next <= cells::kCellCount);
            cursor = step.next;
            if (step.what == MaskStep::What::Unknown) continue;
            const EditResult r = apply_mask_function(text, step.function);
            // A range failure ends this mask's walk with an empty text; the next mask starts again
            // from the sample.
            if (r.outcome == EditOutcome::RangeFailure) {
                FUZZ_CHECK(r.text.isEmpty());
                break;
            }
            if (r.outcome == EditOutcome::EqualPositions) FUZZ_CHECK(r.text == text);
            // One function may lengthen the text by one character at most, which bounds its growth
            // over a walk.
            FUZZ_CHECK(r.text.size() <= text.size() + 1);
            text = r.text;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    AppState state;
    // The modulo is kCellCount + 1 so that a completely full area can occur: with 256 cells, 256
    // stays 256 and 257 becomes 0.
    state.cfg_size = ((in.next() << 8) | in.next()) % (cells::kCellCount + 1);
    // Cells are filled regardless of cfg_size, so those beyond the area hold random values too.
    for (int a = 0; a < cells::kCellCount && in.more(); ++a) state.cfg_image.set(a, in.next());
    QByteArray sample;
    for (int n = in.next() % 64; n > 0; --n) sample += static_cast<char>(in.next());
    FUZZ_CHECK(decode_history_line(encode_history_line(sample)) == sample);

    walk_masks(state, sample);
    // A round takes six bytes, and zeros fill up a last one that is cut short. The state carries
    // over, so operations build on each other.
    while (in.more()) {
        const AppState before = state;
        // Noted before the operation, because a random image may be broken from the start and then
        // owes no valid result.
        const bool whole = mask_area_is_valid(state.cfg_image, state.cfg_size);
        const int op = in.next() % 6;
        const int mask = in.next() % cells::kMaskCount;
        // The offset of 0 to 7 cells can miss the first cell of a function or run past the mask.
        const int at = find_mask_start(state.cfg_image, state.cfg_size, mask) + in.next() % 8;
        const MaskFunctionCells c{in.next(), in.next(), in.next()};
        Status done;
        switch (op) {
            case 0:
                done = insert_mask_function(state, at, c);
                break;
            case 1:
                done = replace_mask_function(state, at, c);
                break;
            case 2:
                done = remove_mask_function(state, at);
                break;
            case 3:
                done = clear_mask(state, mask);
                break;
            case 4:
                reset_mask_area(state);
                break;
            default:
                // Reducing the bytes gives a kind within the count and operands of 0 to 253, for
                // example 255 becomes 1.
                done = insert_mask_function(
                    state, at,
                    encode_mask_function(
                        {static_cast<MaskFunctionKind>(c.code % kMaskFunctionKindCount),
                         c.operand2 % 254, c.operand3 % 254}));
                break;
        }
        FUZZ_CHECK(state.cfg_size >= 0 && state.cfg_size <= cells::kCellCount);
        if (!done) {
            // A refused operation must change nothing, neither a cell nor the size.
            FUZZ_CHECK(state.cfg_image == before.cfg_image && state.cfg_size == before.cfg_size);
            FUZZ_CHECK(!done.reason().isEmpty());
        } else if (whole || op == 4) {
            // A reset (op 4) must give a valid area even from a broken one.
            FUZZ_CHECK(mask_area_is_valid(state.cfg_image, state.cfg_size));
        }
        walk_masks(state, sample);
    }
    return 0;
}
