/*
 * Checks how a mask's cells and the state of its preview become what the mask dialog shows,
 * without creating a widget. The helpers build preview steps by hand and feed them to a
 * MaskDisplay, and masks_view() turns that display and the configuration image into texts, counts
 * and enabled flags. A display keeps what earlier steps did to it, so the order of the calls
 * matters, above all after a range failure.
 */
#include "format/masks_view.h"

#include <gtest/gtest.h>

#include "core/memory_map.h"
#include "format/format_test_support.h"

namespace quayline {
namespace {

using K = MaskFunctionKind;

// The enabled state of the controls that come and go with the mask.
struct Enabled {
    // The order counts: enabled() and the rows of the table below fill these fields by position,
    // so a field moved here silently changes what the rows mean.
    bool type, add, remove_mask, modify, remove_function, previous, next;
    friend bool operator==(const Enabled&, const Enabled&) = default;
    // Lets a failed comparison print the flags by name; without it GoogleTest would show the raw
    // bytes of the struct.
    friend std::ostream& operator<<(std::ostream& out, const Enabled& e) {
        return out << "type " << e.type << " add " << e.add << " remove mask " << e.remove_mask
                   << " modify " << e.modify << " remove function " << e.remove_function << " << "
                   << e.previous << " >> " << e.next;
    }
};

Enabled enabled(const MasksView& v) {
    return {v.type_enabled,
            v.add_enabled,
            v.remove_mask_enabled,
            v.modify_enabled,
            v.remove_function_enabled,
            v.previous_enabled,
            v.next_enabled};
}

// depth counts the functions up to and including this one, so the first has 1. more tells whether
// anything follows it in the mask, which is what enables ">>".
PreviewStep shown(MaskFunction function, int depth, bool more, const char* origin,
                  const char* result, EditOutcome outcome = EditOutcome::Done) {
    PreviewStep step;
    step.what = PreviewStep::What::Shown;
    step.function = function;
    step.origin = origin;
    step.result = {outcome, result};
    step.depth = depth;
    step.more = more;
    return step;
}

// A skipped cell has no function and no texts. It leaves the depth at that of the functions before
// it, 0 when there were none.
PreviewStep skipped(int depth, bool more) {
    PreviewStep step;
    step.what = PreviewStep::What::Skipped;
    step.depth = depth;
    step.more = more;
    return step;
}

// An empty list of steps leaves the sample text alone on display, as for a mask without functions.
MaskDisplay displayed(std::initializer_list<PreviewStep> steps) {
    MaskDisplay display;
    display.start("ABCDEF");
    for (const PreviewStep& step : steps) display.show(step);
    return display;
}

TEST(MasksView, theButtonsFollowTheMaskAndWhatIsOnDisplay) {
    const MaskFunction swap{K::SwapChars, 1, 2};
    const struct {
        const char* what;
        int length;
        MaskDisplay display;
        Enabled expected;
    } cases[] = {
        {"no mask: nothing to edit or remove", 0, MaskDisplay{}, {}},
        {"the sample alone: only adding", 6, displayed({}), {1, 1, 1, 0, 0, 0, 0}},
        {"the first function, more after it",
         6,
         displayed({shown(swap, 1, true, "ABCDEF", "BACDEF")}),
         {1, 1, 1, 1, 1, 0, 1}},
        {"the second and last",
         6,
         displayed(
             {shown(swap, 1, true, "ABCDEF", "BACDEF"), shown(swap, 2, false, "BACDEF", "ABCDEF")}),
         {1, 1, 1, 1, 1, 1, 0}},
        // "<<" needs a function before the one on display, not a skipped cell.
        {"an unknown code, then the first function",
         6,
         displayed({skipped(0, true), shown(swap, 1, false, "ABCDEF", "BACDEF")}),
         {1, 1, 1, 1, 1, 0, 0}},
        {"an unknown code before any function",
         6,
         displayed({skipped(0, true)}),
         {1, 1, 1, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        AppState state = test::default_state();
        // Cells are numbered from 0 here, so this is the third mask. It differs from the first,
        // which would hide a view that reads the wrong mask's length.
        state.cfg_image.set(cells::mask_length_cell(2), c.length);
        const MasksView view = masks_view(state.cfg_image, 2, c.display);
        EXPECT_EQ(enabled(view), c.expected) << c.what;
        EXPECT_EQ(view.length_entry, c.length) << c.what;
    }
}

TEST(MasksView, textsCountsAndTheDescription) {
    AppState state = test::default_state();
    state.cfg_image.set(cells::mask_length_cell(0), 6);
    state.cfg_image.set(cells::mask_type_cell(0), 0x44);  // no listed type
    // Counts steps of 5 ms, so the description below has to say 20 ms.
    state.cfg_image.set(cells::kMaskDelay, 4);

    MaskDisplay display = displayed({});
    MasksView view = masks_view(state.cfg_image, 0, display);
    EXPECT_EQ(view.type_entry, 0);
    EXPECT_EQ(view.origin_text, "ABCDEF");
    EXPECT_EQ(view.origin_count, QStringLiteral(" 6 characters"));
    // No count at all, which is not the same as " 0 characters": the sample alone has no
    // destination to measure.
    EXPECT_EQ(view.destination_count, std::nullopt);
    EXPECT_FALSE(view.function);

    // A skipped cell counts the empty destination and describes nothing.
    display.show(skipped(0, true));
    view = masks_view(state.cfg_image, 0, display);
    EXPECT_EQ(view.destination_count, QStringLiteral(" 0 characters"));
    EXPECT_FALSE(view.function);

    display.show(
        shown({K::InsertDelay, 2, cells::kMaskDelayMarker}, 1, true, "ABCDEF", "A\001BCDEF"));
    view = masks_view(state.cfg_image, 0, display);
    // \001 is the character shown for the delay. The octal form ends after three digits, while a
    // hex escape would swallow the B, C, D, E and F behind it.
    EXPECT_EQ(view.destination_text, "A\001BCDEF");
    EXPECT_EQ(view.destination_count, QStringLiteral(" 7 characters"));
    EXPECT_EQ(view.function_entry, static_cast<int>(K::InsertDelay));
    ASSERT_TRUE(view.function);
    EXPECT_EQ(view.function->number, QStringLiteral("Function: 1st"));
    EXPECT_EQ(view.function->name, function_caption(K::InsertDelay));
    // Only the start is compared, because the display character of the delay follows the time.
    EXPECT_TRUE(view.function->description.destination_value.startsWith(" 20 ms."));
    EXPECT_TRUE(view.texts_enabled);

    // A function that ran past its text disables the texts until the dialog
    // closes, whatever shows after it.
    display.show(
        shown({K::DeleteChar, 9, 0}, 2, false, "A\001BCDEF", "", EditOutcome::RangeFailure));
    // Position 9 is past the 7 characters that the delay left.
    EXPECT_FALSE(masks_view(state.cfg_image, 0, display).texts_enabled);
    // Neither clear() nor start() takes the failure back, so the new sample is shown in disabled
    // boxes.
    display.clear();
    display.start("ABCDEF");
    view = masks_view(state.cfg_image, 0, display);
    EXPECT_FALSE(view.texts_enabled);
    EXPECT_FALSE(view.function);
    EXPECT_EQ(view.destination_text, QByteArray());
}

}  // namespace
}  // namespace quayline
