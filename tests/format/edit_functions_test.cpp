/*
 * Pins down how a mask function changes a text, how it is packed into three configuration cells,
 * and how character codes map to named list entries. The edit cases call apply_mask_function
 * directly with positions counted from 1; the decoding test also feeds a decoded function into
 * that call, so the way from cells to edited text is covered. The name lists are checked apart,
 * because their index does not equal the character code throughout.
 */
#include "format/edit_functions.h"

#include <gtest/gtest.h>

#include "core/memory_map.h"
#include "format/char_names.h"

namespace quayline {
namespace {

using K = MaskFunctionKind;
using O = EditOutcome;

// One row holds the kind, its operands o and d, and what must come back. For InsertChar d is a
// character code instead of a position, and for DeleteChar it is 0.
struct Case {
    K kind;
    int o, d;
    O outcome;
    const char* result;
};

TEST(EditFunctions, eachFunctionOnABCDEF) {
    // Joined from pieces because a hex escape written inside one literal would swallow the letters
    // C, D, E and F after it as further hex digits.
    const QByteArray delayed = QByteArray("AB") + char(1) + "CDEF";
    // Destinations count in the text before the edit: MoveInsert 2,5 puts B in front of E and
    // gives ACDBEF, while MoveReplace 2,5 overwrites E and gives ACDBF. Inserting kinds accept 7
    // as the place to insert, one past the last character. EqualPositions returns the text
    // unchanged, RangeFailure an empty one.
    const Case cases[] = {
        {K::CopyInsert, 5, 2, O::Done, "AEBCDEF"},
        {K::CopyInsert, 2, 7, O::Done, "ABCDEFB"},
        {K::CopyInsert, 3, 3, O::Done, "ABCCDEF"},
        {K::CopyInsert, 2, 8, O::RangeFailure, ""},
        {K::CopyInsert, 7, 1, O::RangeFailure, ""},
        {K::CopyReplace, 5, 2, O::Done, "AECDEF"},
        {K::CopyReplace, 2, 2, O::EqualPositions, "ABCDEF"},
        {K::CopyReplace, 1, 7, O::RangeFailure, ""},
        {K::MoveInsert, 5, 2, O::Done, "AEBCDF"},
        {K::MoveInsert, 2, 5, O::Done, "ACDBEF"},
        {K::MoveInsert, 2, 7, O::Done, "ACDEFB"},
        {K::MoveInsert, 2, 3, O::Done, "ABCDEF"},
        {K::MoveInsert, 4, 4, O::EqualPositions, "ABCDEF"},
        {K::MoveReplace, 5, 2, O::Done, "AECDF"},
        {K::MoveReplace, 2, 5, O::Done, "ACDBF"},
        {K::MoveReplace, 3, 3, O::EqualPositions, "ABCDEF"},
        {K::MoveReplace, 2, 7, O::RangeFailure, ""},
        {K::DeleteChar, 3, 0, O::Done, "ABDEF"},
        {K::DeleteChar, 7, 0, O::RangeFailure, ""},
        {K::InsertChar, 1, 'X', O::Done, "XABCDEF"},
        {K::InsertChar, 7, 'X', O::Done, "ABCDEFX"},
        {K::InsertChar, 8, 'X', O::RangeFailure, ""},
        {K::DeleteBlock, 2, 4, O::Done, "AEF"},
        {K::DeleteBlock, 4, 2, O::Done, "AEF"},
        {K::DeleteBlock, 6, 6, O::Done, "ABCDE"},
        {K::DeleteBlock, 1, 6, O::Done, ""},
        {K::DeleteBlock, 1, 7, O::RangeFailure, ""},
        {K::SwapChars, 1, 6, O::Done, "FBCDEA"},
        {K::SwapChars, 5, 2, O::Done, "AECDBF"},
        {K::SwapChars, 3, 3, O::EqualPositions, "ABCDEF"},
    };
    for (const Case& c : cases) {
        const EditResult r = apply_mask_function("ABCDEF", {c.kind, c.o, c.d});
        const std::string what = function_caption(c.kind).toStdString() + " " +
                                 std::to_string(c.o) + "," + std::to_string(c.d);
        EXPECT_EQ(r.outcome, c.outcome) << what;
        EXPECT_EQ(r.text, QByteArray(c.result)) << what;
    }
    // The delay takes up one character of code 1 in the text, so C moves from position 3 to 4.
    const EditResult delay =
        apply_mask_function("ABCDEF", {K::InsertDelay, 3, cells::kMaskDelayMarker});
    EXPECT_EQ(delay.text, delayed);
    EXPECT_EQ(apply_mask_function("ABCDEF", {K::InsertDelay, 8, cells::kMaskDelayMarker}).outcome,
              O::RangeFailure);
    // The empty text after a failure takes only what fits it.
    EXPECT_EQ(apply_mask_function("", {K::InsertChar, 1, 'Z'}).text, QByteArray("Z"));
    EXPECT_EQ(apply_mask_function("", {K::DeleteChar, 1, 0}).outcome, O::RangeFailure);
}

TEST(EditFunctions, cellsDecodeBothWaysAndPositionZeroReadsAsOne) {
    namespace fc = function_codes;
    struct Row {
        MaskFunctionCells cells;
        MaskFunction function;
    };
    // Two codes are shared, and the third cell decides between them. Code 0x00 is DeleteChar when
    // that cell is 0 and MoveReplace otherwise; code 0x80 is InsertDelay when it is 0xB0 and
    // InsertChar for a character such as 0x80.
    const Row rows[] = {
        {{0x60, 5, 2}, {K::CopyInsert, 5, 2}},        {{0x40, 5, 2}, {K::CopyReplace, 5, 2}},
        {{0x20, 5, 2}, {K::MoveInsert, 5, 2}},        {{0x00, 5, 2}, {K::MoveReplace, 5, 2}},
        {{0x00, 3, 0}, {K::DeleteChar, 3, 0}},        {{0x80, 1, 0x80}, {K::InsertChar, 1, 0x80}},
        {{0x80, 3, 0xB0}, {K::InsertDelay, 3, 0xB0}}, {{0x10, 2, 4}, {K::DeleteBlock, 2, 4}},
        {{0x08, 1, 6}, {K::SwapChars, 1, 6}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(decode_mask_function(r.cells), r.function) << r.cells.code;
        // Encoding must restore the very same cells, so a change to one direction needs the
        // matching change in the other.
        EXPECT_EQ(encode_mask_function(r.function), r.cells) << r.cells.code;
    }
    // Position 0 acts as 1; a character code of 0 stays a character.
    EXPECT_EQ(decode_mask_function({fc::kSwapChars, 0, 0}), (MaskFunction{K::SwapChars, 1, 1}));
    EXPECT_EQ(decode_mask_function({fc::kInsertChar, 0, 0}), (MaskFunction{K::InsertChar, 1, 0}));
    // Both zeros read as 1, so A is copied in front of itself.
    EXPECT_EQ(apply_mask_function("ABCDEF", *decode_mask_function({fc::kCopyInsert, 0, 0})).text,
              QByteArray("AABCDEF"));
    // An unknown code yields no function, so a caller has to test the result before dereferencing
    // it. 0xB0 has a meaning in the third cell but none as a code.
    for (int unknown : {0x01, 0x30, 0x81, 0xB0, 0xFD})
        EXPECT_FALSE(decode_mask_function({unknown, 1, 1})) << unknown;
}

TEST(CharNames, listsAndTheirIndexToCodeRule) {
    // 175 entries cover codes 0 to 126 and 128 to 175. Code 127 has no entry, so from there on the
    // index is the code minus one: 0xAF is 175 and sits at index 174.
    ASSERT_EQ(char_name_list().size(), 175);
    EXPECT_EQ(char_name_list()[0], QStringLiteral("NUL"));
    EXPECT_EQ(char_name_list()[31], QStringLiteral("US"));
    EXPECT_EQ(char_name_list()[32], QStringLiteral("SPACE"));
    EXPECT_EQ(char_name_list()[126], QStringLiteral("~"));
    EXPECT_EQ(char_name_list()[127], QStringLiteral("Right Arrow"));
    EXPECT_EQ(char_name(0x9B), QStringLiteral("Esc"));
    EXPECT_EQ(char_name(0x9C), QStringLiteral("PF8"));
    EXPECT_EQ(char_name(0xAF), QStringLiteral("Press Ctrl"));
    EXPECT_EQ(char_name_list()[174], QStringLiteral("Press Ctrl"));
    EXPECT_EQ(char_code_of_index(127), 128);
    EXPECT_EQ(char_index_of_code(128), 127);
    // The gap at 127 and the first code past the list both give no index rather than a
    // neighbouring one.
    EXPECT_FALSE(char_index_of_code(127));
    EXPECT_FALSE(char_index_of_code(176));
    EXPECT_EQ(old_char_name_list().size(), 127);
    EXPECT_EQ(old_char_name_list()[0], QStringLiteral("NONE"));
    EXPECT_EQ(old_char_name_list()[65], QStringLiteral("A"));
    EXPECT_EQ(new_char_name_list()[0], QStringLiteral("NONE"));
    EXPECT_EQ(new_char_name_list()[1], QStringLiteral("SOH"));
    EXPECT_EQ(scancode_name_list().size(), 256);
    EXPECT_EQ(scancode_name_list()[0x0A], QStringLiteral("0A Hex"));
    EXPECT_EQ(scancode_name_list()[255], QStringLiteral("FF Hex"));
    EXPECT_EQ(min_length_name_list().size(), 64);
    EXPECT_EQ(min_length_name_list()[0], QStringLiteral("NO LENGTH"));
    EXPECT_EQ(min_length_name_list()[63], QStringLiteral("63"));
}

}  // namespace
}  // namespace quayline
