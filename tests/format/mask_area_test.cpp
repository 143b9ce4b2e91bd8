/*
 * Exercises the mask area, the stretch of the configuration image from cell 91 up to cfg_size that
 * holds the function lists of five masks. Functions take three cells each, 0xFE closes a mask and
 * a single 0xFF closes the area. Masks have no stored addresses, so they are found by walking from
 * cell 91, and an insertion or removal shifts all that follows and must change cfg_size with it.
 * The tests go from the default layout over a full area to damaged ones, then turn to the fixed
 * cells for type, length and delay.
 */
#include "format/mask_area.h"

#include <gtest/gtest.h>

#include "format/format_test_support.h"

namespace quayline {
namespace {

using test::cells_of;
using test::default_state;
using test::set_mask_area;
using V = std::vector<int>;

constexpr int E = 0xFE;  // end of one mask
constexpr int Z = 0xFF;  // end of the area

TEST(MaskArea, defaultLayoutAndOneFunctionInAndOut) {
    AppState state = default_state();
    const AppState before = state;
    EXPECT_TRUE(mask_area_is_valid(state.cfg_image, state.cfg_size));
    // Mask indexes count from 0. An empty mask is just its terminator, so by default mask n starts
    // at cell 91 + n, the area end is cell 96 and the size is 97.
    EXPECT_EQ(find_mask_start(state.cfg_image, state.cfg_size, 0), 91);
    EXPECT_EQ(find_mask_start(state.cfg_image, state.cfg_size, 4), 95);

    // The start of an empty mask is its terminator, so inserting there puts the function in front
    // of it and keeps it within mask 2.
    const int at = find_mask_start(state.cfg_image, state.cfg_size, 2);
    ASSERT_TRUE(insert_mask_function(state, at, {0x08, 2, 5}));
    EXPECT_EQ(cells_of(state, 91, 99), (V{E, E, 0x08, 2, 5, E, E, E, Z}));
    EXPECT_EQ(state.cfg_size, 100);
    EXPECT_TRUE(mask_has_functions(state.cfg_image, state.cfg_size, 2));
    EXPECT_FALSE(mask_has_functions(state.cfg_image, state.cfg_size, 1));
    // Mask 3 moved from cell 94 to 97, which is why a start found before an insertion must not be
    // reused for a later mask.
    EXPECT_EQ(find_mask_start(state.cfg_image, state.cfg_size, 3), 97);

    // Replacing overwrites three cells in place, so nothing shifts and the size stays 100.
    ASSERT_TRUE(replace_mask_function(state, 93, {0x10, 1, 3}));
    EXPECT_EQ(cells_of(state, 93, 95), (V{0x10, 1, 3}));
    EXPECT_EQ(state.cfg_size, 100);

    ASSERT_TRUE(remove_mask_function(state, 93));
    EXPECT_EQ(state.cfg_size, 97);
    EXPECT_EQ(cells_of(state, 0, 96), cells_of(before, 0, 96));
}

// 53 functions: the last one sits right before the area end in cell 255.
AppState full_area() {
    AppState state = default_state();
    // 53 functions fill the image exactly: 91 fixed cells, 159 function cells, 5 terminators and
    // the area end make 256. Dealing them out in turn gives masks 0 to 2 eleven functions and
    // masks 3 and 4 ten. The first operand runs from 1 to 53, so no two functions are alike and a
    // misplaced one shows up.
    for (int n = 0; n < 53; ++n) {
        const int mask = n % 5;
        const int at = find_mask_terminator(state.cfg_image, state.cfg_size, mask);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(insert_mask_function(state, at, {0x08, n % 200 + 1, mask + 1}));
    }
    return state;
}

TEST(MaskArea, fullAreaRefusesAnInsertionAndStaysWholeInTheMiddle) {
    AppState state = full_area();
    ASSERT_EQ(state.cfg_size, 256);
    ASSERT_TRUE(mask_area_is_valid(state.cfg_image, state.cfg_size));
    EXPECT_EQ(state.cfg_image.value(255), Z);

    const AppState before = state;
    // Masks 0 and 1 take 34 cells each, so mask 2 starts at 159 and this is its second function,
    // at cell 162.
    const int middle = find_mask_start(state.cfg_image, state.cfg_size, 2) + 3;
    const Status refused = insert_mask_function(state, middle, {0x60, 1, 2});
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.reason().contains(QStringLiteral("at most 53 functions")));
    EXPECT_TRUE(refused.reason().contains(QStringLiteral("cell 255")));
    // A refusal must come before any cell is shifted, so the whole image is compared, not just the
    // size.
    EXPECT_EQ(state.cfg_image, before.cfg_image);
    EXPECT_EQ(state.cfg_size, 256);

    // Out of the middle and back in: every other cell as it was.
    const V kept = cells_of(state, middle, middle + 2);
    ASSERT_TRUE(remove_mask_function(state, middle));
    EXPECT_EQ(state.cfg_size, 253);
    // Removal pulls the tail down by three cells, the area end included, which now lies in cell
    // 252.
    EXPECT_EQ(cells_of(state, middle, 252), cells_of(before, middle + 3, 255));
    ASSERT_TRUE(insert_mask_function(state, middle, {kept[0], kept[1], kept[2]}));
    EXPECT_EQ(state.cfg_image, before.cfg_image);
    EXPECT_EQ(state.cfg_size, 256);
}

TEST(MaskArea, clearMaskInTheMiddleKeepsTheOtherListsInOrder) {
    AppState state = default_state();
    // Cells 83 and 84 hold the length and type of mask index 1; they are filled here to show that
    // clearing the mask resets them too.
    state.cfg_image.set(83, 12);
    state.cfg_image.set(84, 0x43);
    set_mask_area(state, {0x08, 1, 2, E,                // mask 1
                          0x60, 1, 2, 0x10, 3, 4, E,    // mask 2: two functions
                          E, 0x80, 1, 0xB0, E, E, Z});  // masks 3..5
    ASSERT_TRUE(mask_area_is_valid(state.cfg_image, state.cfg_size));
    const int size = state.cfg_size;
    ASSERT_TRUE(clear_mask(state, 1));
    // Two functions of three cells go, while the terminator stays. Without it, the later masks
    // would each be counted one too low.
    EXPECT_EQ(state.cfg_size, size - 6);
    EXPECT_EQ(cells_of(state, 83, 84), (V{0, 0}));
    EXPECT_EQ(cells_of(state, 91, state.cfg_size - 1),
              (V{0x08, 1, 2, E, E, E, 0x80, 1, 0xB0, E, E, Z}));
    EXPECT_EQ(find_mask_start(state.cfg_image, state.cfg_size, 1), 95);
    // A mask without functions: only its cells go to 0.
    ASSERT_TRUE(clear_mask(state, 2));
    EXPECT_EQ(state.cfg_size, size - 6);
}

TEST(MaskArea, damagedAreasAreRefusedAndWalksStayInsideTheImage) {
    // Operands that would read as markers are never stored.
    AppState state = default_state();
    const AppState before = state;
    // 254 and 255 are 0xFE and 0xFF, the markers themselves; a stored operand with such a value
    // could be taken for the end of a mask or of the area.
    EXPECT_FALSE(insert_mask_function(state, 91, {0x08, 254, 1}));
    EXPECT_FALSE(insert_mask_function(state, 91, {0x60, 1, 255}));
    EXPECT_FALSE(insert_mask_function(state, 96, {0x60, 1, 2}));  // after the area end
    EXPECT_FALSE(remove_mask_function(state, 91));                // a terminator, no function
    EXPECT_EQ(state.cfg_image, before.cfg_image);
    EXPECT_EQ(state.cfg_size, before.cfg_size);

    EXPECT_EQ(check_mask_area(state.cfg_image, state.cfg_size), MaskAreaCheck::Valid);
    state.cfg_image.set(96, 0);
    EXPECT_EQ(check_mask_area(state.cfg_image, state.cfg_size), MaskAreaCheck::NoAreaEnd);
    // Only four terminators are left now. The area end is missing as well, but the terminator
    // count is what gets reported.
    state.cfg_image.set(95, 0x20);
    EXPECT_EQ(check_mask_area(state.cfg_image, state.cfg_size),
              MaskAreaCheck::WrongTerminatorCount);
    // Both edits are refused on a damaged area, even though cell 91 would be a valid place in a
    // sound one.
    EXPECT_FALSE(clear_mask(state, 0));
    EXPECT_FALSE(insert_mask_function(state, 91, {0x08, 1, 2}));

    // A whole image of function codes with no marker: every walk ends at cell 255.
    AppState wild;
    for (int a = 0; a < 256; ++a) wild.cfg_image.set(a, 0x60);
    wild.cfg_size = 256;
    EXPECT_EQ(check_mask_area(wild.cfg_image, wild.cfg_size), MaskAreaCheck::WrongTerminatorCount);
    // 256 is one past the last cell and means that the mask was not found, so the result must not
    // be used as a cell address unchecked.
    EXPECT_EQ(find_mask_start(wild.cfg_image, wild.cfg_size, 4), 256);
    // Cells 253 to 255 are the last that can hold a whole function; one starting at 254 would
    // reach into cell 256.
    EXPECT_EQ(read_mask_step(wild.cfg_image, wild.cfg_size, 253).what, MaskStep::What::Function);
    EXPECT_EQ(read_mask_step(wild.cfg_image, wild.cfg_size, 254).what, MaskStep::What::End);
    EXPECT_EQ(read_mask_step(wild.cfg_image, wild.cfg_size, 256).what, MaskStep::What::End);
    // The area end read as a function code ends a walk as well.
    EXPECT_EQ(read_mask_step(before.cfg_image, before.cfg_size, 96).what, MaskStep::What::End);
    // Nothing in use past the fixed cells.
    wild.cfg_size = 40;
    EXPECT_EQ(read_mask_step(wild.cfg_image, wild.cfg_size, 91).what, MaskStep::What::End);
    EXPECT_FALSE(mask_area_is_valid(wild.cfg_image, wild.cfg_size));
}

TEST(MaskArea, typeTableBothWays) {
    ASSERT_EQ(mask_type_names().size(), 15);
    // Entry 0 stands for type cell 0, and the letters after it follow the order of the names
    // shown. The loop stops at 15 to leave out the zero that ends the literal.
    const char letters[] = "\0ABCEFGHIMPRSXZ";
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(type_cell_of_list_index(i), letters[i]) << i;
        EXPECT_EQ(list_index_of_type_cell(letters[i]), i) << i;
    }
    EXPECT_EQ(mask_type_names()[4], QStringLiteral("ALL UPC/EAN"));
    EXPECT_EQ(mask_type_names()[14], QStringLiteral("RS232/BADGE"));
    // Index 0 is the answer both for type cell 0 and for an unlisted value, so it does not prove
    // that the cell holds 0. The lower-case 0x7A is not matched to Z either.
    for (int unlisted : {0x44, 0x4A, 0x59, 0x7A, 0xFF})
        EXPECT_EQ(list_index_of_type_cell(unlisted), 0);
}

TEST(MaskArea, eachMaskOwnCells) {
    AppState state = default_state();
    ConfigImage& image = state.cfg_image;
    image.set(82, 0x44);  // 'D' is no listed type
    image.set(90, 'C');
    // Opening a mask type can write: an unlisted value is replaced by 0 in the image, while a
    // listed one is left alone.
    EXPECT_EQ(open_mask_type(image, 0), 0);  // shown as ALL TYPES, and so written
    EXPECT_EQ(image.value(82), 0);
    EXPECT_EQ(open_mask_type(image, 4), 3);  // CODE 128 kept
    EXPECT_EQ(image.value(90), 'C');
    // The type is passed as a list index, not as a letter: index 14 is stored as Z.
    set_mask_type(image, 1, 14);
    set_mask_length(image, 1, 30);
    EXPECT_EQ(cells_of(state, 83, 84), (V{30, 'Z'}));
    EXPECT_EQ(mask_length(image, 1), 30);
    // No mask index is passed, because one delay cell serves all the masks.
    set_mask_delay(image, 51);
    EXPECT_EQ(image.value(0x2D), 51);
    EXPECT_EQ(mask_delay(image), 51);
}

}  // namespace
}  // namespace quayline
