/*
 * Covers the choice of a mask function through two lists: operand_lists builds the entries for a
 * kind and text length, entries_of_function and first_entries pick what is selected at the start,
 * and choice_of_entries turns the selection back into a function. Entries count from 0 and
 * positions from 1, with -1 for no selection. The delay travels beside the function, since the
 * function itself carries only a marker.
 */
#include "format/mask_function_choice.h"

#include <gtest/gtest.h>

#include "core/memory_map.h"
#include "format/char_names.h"

namespace quayline {
namespace {

using K = MaskFunctionKind;

TEST(MaskFunctionChoice, listsOfEachKindForATextOfSix) {
    // The place to insert may lie one past the text, so six characters offer seven positions there
    // and six elsewhere. The 52 delays run from 0 to 51 in steps of 5 ms, which makes the last one
    // 255 ms. A null last_destination marks the kind whose second list is hidden.
    const struct {
        K kind;
        const char *origin_caption, *destination_caption;
        qsizetype origins, destinations;
        const char* last_destination;
    } cases[] = {
        {K::CopyInsert, "Origin :", "Destination :", 6, 7, "7"},
        {K::CopyReplace, "Origin :", "Destination :", 6, 6, "6"},
        {K::MoveInsert, "Origin :", "Destination :", 6, 7, "7"},
        {K::DeleteChar, "Origin :", "Destination :", 6, 0, nullptr},
        {K::InsertChar, "Destination :", "Char. to insert :", 7, 175, "Press Ctrl"},
        {K::InsertDelay, "Destination :", "DELAY to insert :", 7, 52, "255 ms."},
        {K::DeleteBlock, "Origin :", "Destination :", 6, 6, "6"},
        {K::SwapChars, "Pos. 1st char.:", "Pos. 2nd char.:", 6, 6, "6"},
    };
    for (const auto& c : cases) {
        const OperandLists lists = operand_lists(c.kind, 6);
        const std::string kind = function_caption(c.kind).toStdString();
        EXPECT_EQ(lists.origin_caption, QLatin1String(c.origin_caption)) << kind;
        EXPECT_EQ(lists.destination_caption, QLatin1String(c.destination_caption)) << kind;
        EXPECT_EQ(lists.origin_entries.size(), c.origins) << kind;
        EXPECT_EQ(lists.origin_entries.value(0), QStringLiteral("1")) << kind;
        EXPECT_EQ(lists.destination_entries.size(), c.destinations) << kind;
        EXPECT_EQ(lists.destination_shown, c.last_destination != nullptr) << kind;
        // The hidden list is empty, and last() must not be called on an empty list.
        if (c.last_destination) {
            EXPECT_EQ(lists.destination_entries.last(), QLatin1String(c.last_destination)) << kind;
        }
    }
    // Positions stop where an operand would read as an end marker.
    EXPECT_EQ(operand_lists(K::MoveInsert, 255).destination_entries.size(), 253);
    EXPECT_TRUE(operand_lists(K::CopyInsert, 0).origin_entries.isEmpty());
}

TEST(MaskFunctionChoice, entriesShownAndChosen) {
    // No function is given here, so only the text length and the delay cell can decide the first
    // selection.
    const FunctionDialogInput six{FunctionDialogMode::Modify, 6, std::nullopt, 10};
    // Position 2 selects entry 1. Character codes follow the list with its gap at 127, so code
    // 0x80 selects entry 127. The delay entry comes from the delay cell, not from the 0xB0 in the
    // function, and 52 is just past the last entry, 51.
    const struct {
        MaskFunction shown;
        int text_length, delay_cell;
        OperandEntries entries;
    } shown[] = {
        {{K::SwapChars, 2, 5}, 6, 0, {1, 4}},
        {{K::MoveInsert, 255, 256}, 255, 0, {252, 252}},  // beyond the lists: the last
        {{K::CopyInsert, 3, 3}, 0, 0, {-1, -1}},          // empty lists
        {{K::InsertChar, 9, 0x80}, 5, 0, {4, 127}},
        {{K::InsertChar, 1, 127}, 5, 0, {0, -1}},  // no entry for code 127
        {{K::InsertDelay, 1, 0xB0}, 5, 10, {0, 10}},
        {{K::InsertDelay, 1, 0xB0}, 5, 52, {0, -1}},  // a delay the list cannot show
        {{K::DeleteChar, 2, 0}, 5, 0, {1, -1}},
    };
    for (const auto& c : shown) {
        const FunctionDialogInput input{FunctionDialogMode::Modify, c.text_length, c.shown,
                                        c.delay_cell};
        EXPECT_EQ(entries_of_function(c.shown, input), c.entries)
            << function_caption(c.shown.kind).toStdString() << " " << c.shown.origin;
    }
    EXPECT_EQ(first_entries(K::CopyReplace, six), (OperandEntries{0, 0}));
    // A new delay starts on the value already in the delay cell, where the other kinds start on
    // their first entry.
    EXPECT_EQ(first_entries(K::InsertDelay, six), (OperandEntries{0, 10}));
    EXPECT_EQ(first_entries(K::DeleteChar, six), (OperandEntries{0, -1}));

    // The way back adds 1 to a position entry, so {0, 6} becomes positions 1 and 7. Without a
    // selected delay the function is still complete, but the delay stays empty instead of becoming
    // 0.
    const struct {
        K kind;
        OperandEntries entries;
        MaskFunction function;
        std::optional<int> delay;
    } chosen[] = {
        {K::CopyInsert, {-1, -1}, {K::CopyInsert, 1, 1}, {}},  // unset lists: position 1
        {K::SwapChars, {0, 6}, {K::SwapChars, 1, 7}, {}},
        {K::DeleteChar, {6, -1}, {K::DeleteChar, 7, 0}, {}},
        {K::InsertChar, {4, 127}, {K::InsertChar, 5, 0x80}, {}},
        {K::InsertDelay, {0, 10}, {K::InsertDelay, 1, cells::kMaskDelayMarker}, 10},
        {K::InsertDelay, {0, -1}, {K::InsertDelay, 1, cells::kMaskDelayMarker}, {}},
    };
    for (const auto& c : chosen) {
        const FunctionChoice choice = choice_of_entries(c.kind, c.entries);
        EXPECT_EQ(choice.function, c.function) << function_caption(c.kind).toStdString();
        EXPECT_EQ(choice.delay, c.delay) << function_caption(c.kind).toStdString();
    }

    // Modify -> Ok on an "INSERT A CHAR." whose code the list does not hold
    // keeps the code; a character picked, or another kind, replaces it.
    for (const int code : {200, 127}) {
        // 127 falls in the gap of the character list and 200 lies past its last code, 175.
        const MaskFunction unlisted{K::InsertChar, 3, code};
        // The function being modified is passed along because entry -1 alone cannot tell which
        // unlisted code to keep.
        EXPECT_EQ(choice_of_entries(K::InsertChar, {2, -1}, unlisted).function, unlisted) << code;
        EXPECT_EQ(choice_of_entries(K::InsertChar, {2, 127}, unlisted).function,
                  (MaskFunction{K::InsertChar, 3, 0x80}));
        // For another kind the old code must not turn into a position, so the unset destination
        // falls back to 1.
        EXPECT_EQ(choice_of_entries(K::CopyReplace, {2, -1}, unlisted).function,
                  (MaskFunction{K::CopyReplace, 3, 1}));
    }
}

}  // namespace
}  // namespace quayline
