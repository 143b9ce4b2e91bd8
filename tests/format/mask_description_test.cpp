/*
 * Checks the wording with which a mask function and its preview result are shown. A description
 * splits a function into two captioned values, whose captions depend on the kind, and a preview
 * step is turned into a problem text only if it shows a function that failed. The steps are filled
 * in by hand, so no preview or configuration image is needed.
 */
#include "format/mask_description.h"

#include <gtest/gtest.h>

#include "format/preview_text.h"

namespace quayline {
namespace {

using K = MaskFunctionKind;

TEST(MaskDescription, eachKindInItsOwnWords) {
    const QString pause = preview_display_char(kDelayPreviewChar);
    // The inserting kinds keep their position in the origin operand, so its caption reads
    // Destination there. A character is shown as itself or, like 0x80, by its list name.
    // DeleteChar has no second operand, so that half is hidden and both its texts are empty.
    const struct {
        MaskFunction function;
        const char *origin_caption, *origin_value;
        bool destination_shown;
        const char* destination_caption;
        QString destination_value;
    } cases[] = {
        {{K::CopyInsert, 5, 2}, "Origin position:", "5", true, "Destination position:", "2"},
        {{K::MoveReplace, 1, 9}, "Origin position:", "1", true, "Destination position:", "9"},
        {{K::DeleteChar, 7, 0}, "Char. to delete:", "7", false, "", ""},
        {{K::InsertChar, 3, 'x'}, "Destination:", "3", true, "Char. to insert:", "x"},
        {{K::InsertChar, 3, 0x80}, "Destination:", "3", true, "Char. to insert:", "Right Arrow"},
        {{K::InsertDelay, 2, 0xB0},
         "Destination:",
         "2",
         true,
         "'DELAY' to insert:",
         " 50 ms. (" + pause + ")"},
        {{K::DeleteBlock, 2, 4}, "From position:", "2", true, "Up to position:", "4"},
        {{K::SwapChars, 1, 6}, "Pos. 1st char.:", "1", true, "Pos. 2nd char.:", "6"},
    };
    for (const auto& c : cases) {
        // The delay cell value 10 goes in with every kind, but only InsertDelay shows it, at 5 ms
        // a unit: 10 gives 50 ms.
        const FunctionDescription d = describe_mask_function(c.function, 10);
        const QString kind = function_caption(c.function.kind);
        EXPECT_EQ(d.origin_caption, QLatin1String(c.origin_caption)) << kind.toStdString();
        EXPECT_EQ(d.origin_value, QLatin1String(c.origin_value)) << kind.toStdString();
        EXPECT_EQ(d.destination_shown, c.destination_shown) << kind.toStdString();
        EXPECT_EQ(d.destination_caption, QLatin1String(c.destination_caption))
            << kind.toStdString();
        EXPECT_EQ(d.destination_value, c.destination_value) << kind.toStdString();
    }
}

TEST(MaskDescription, numbersCountsAndProblems) {
    const struct {
        int depth;
        const char* text;
    } numbers[] = {{1, "Function: 1st"},
                   {2, "Function: 2nd"},
                   {3, "Function: 3rd"},
                   {4, "Function: 4th"},
                   {21, "Function: 21th"}};
    for (const auto& n : numbers) EXPECT_EQ(function_number_text(n.depth), QLatin1String(n.text));
    // The leading space belongs to the text, which accounts for the two spaces before the 7 in the
    // range message below.
    EXPECT_EQ(character_count_text(7), QStringLiteral(" 7 characters"));

    PreviewStep step;
    step.what = PreviewStep::What::Shown;
    step.origin = "ABCDEFG";
    // A shown step whose result was never touched counts as no problem.
    EXPECT_FALSE(step_problem(step));
    step.result.outcome = EditOutcome::RangeFailure;
    EXPECT_EQ(step_problem(step),
              QStringLiteral("The function can not be performed because 'Origin' or "
                             "'Destination' are bigger than the length of the data to which the "
                             "function is going to be performed:  7 characters."));
    step.result.outcome = EditOutcome::EqualPositions;
    EXPECT_EQ(step_problem(step),
              QStringLiteral("This is a no sense !!.\r\n'Origin' and 'Destination' are the same."));
    // The outcome still says EqualPositions, but an End step shows no function, so it must not
    // report a problem.
    step.what = PreviewStep::What::End;
    EXPECT_FALSE(step_problem(step));
}

}  // namespace
}  // namespace quayline
