/*
 * These tests check the functions that turn data format settings into configuration cells and
 * back, without a window. The setters change a few bits of one cell, read_data_format gathers the
 * cells into a view for display, and the preamble and postamble functions keep lists of up to
 * eight codes ended by a zero. Most expectations also cover neighbouring cells or the whole image,
 * so that a write in the wrong place fails.
 */
#include "format/data_format_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "format/char_names.h"
#include "format/format_test_support.h"

namespace quayline {
namespace {

using test::cells_of;
using V = std::vector<int>;

TEST(DataFormatSettings, eachSettingWritesItsBitsAndKeepsTheRest) {
    // Each case gives one cell before and after. A minimum length uses bits 2 to 7: 10 turns 0x03
    // into 0x2B, and none turns 0xFE into 0x02, which keeps the low two bits. A modifier uses two
    // bits per set: CTRL, 1, for set 1 turns 0xC3 into 0xC7. The new character is given as a list
    // index, and index 127 means 0x80 because the list has no entry for code 127.
    const struct {
        const char* what;
        std::function<void(ConfigImage&)> set;
        int address, before, after;
    } cases[] = {
        {"minimum length 10", [](ConfigImage& i) { set_minimum_length(i, 10); }, 0x1A, 0x03, 0x2B},
        {"minimum length none", [](ConfigImage& i) { set_minimum_length(i, 0); }, 0x1A, 0xFE, 0x02},
        {"mobile id on", [](ConfigImage& i) { set_mobile_id(i, true); }, 0x16, 0x41, 0x61},
        {"mobile id off", [](ConfigImage& i) { set_mobile_id(i, false); }, 0x16, 0xFF, 0xDF},
        {"delay", [](ConfigImage& i) { set_inter_character_delay(i, 20); }, 0x2F, 120, 20},
        {"set 1 to scancode", [](ConfigImage& i) { set_substitution_mode(i, 0, true); }, 0x32, 0x41,
         0xC1},
        {"set 3 to character", [](ConfigImage& i) { set_substitution_mode(i, 2, false); }, 0x36,
         0xC1, 0x41},
        {"character old clears bit 7", [](ConfigImage& i) { set_substitution_old_char(i, 1, 'A'); },
         0x34, 0xFF, 0x41},
        {"scancode old sets bit 7", [](ConfigImage& i) { set_scancode_old_char(i, 1, 'A'); }, 0x34,
         0x00, 0xC1},
        {"new character: a key past 127",
         [](ConfigImage& i) { set_substitution_new_char(i, 2, 127); }, 0x37, 0x00, 0x80},
        {"new scancode", [](ConfigImage& i) { set_substitution_scancode(i, 0, 0x1C); }, 0x33, 0xAF,
         0x1C},
        {"set 1 CTRL", [](ConfigImage& i) { set_substitution_modifier(i, 0, 1); }, 0x22, 0xC3,
         0xC7},
        {"set 2 ALT", [](ConfigImage& i) { set_substitution_modifier(i, 1, 2); }, 0x22, 0xC3, 0xE3},
        {"set 3 none", [](ConfigImage& i) { set_substitution_modifier(i, 2, 0); }, 0x22, 0xC3,
         0x03},
    };
    for (const auto& c : cases) {
        ConfigImage image;
        image.set(c.address, c.before);
        // The neighbours get two different patterns, so a setter that writes one cell too far in
        // either direction is caught.
        image.set(c.address - 1, 0x5A);
        image.set(c.address + 1, 0xA5);
        c.set(image);
        EXPECT_EQ(image.value(c.address), c.after) << c.what;
        EXPECT_EQ(image.value(c.address - 1), 0x5A) << c.what;
        EXPECT_EQ(image.value(c.address + 1), 0xA5) << c.what;
    }
}

TEST(DataFormatSettings, viewOfTheCells) {
    AppState state = test::default_state();
    ConfigImage& image = state.cfg_image;
    image.set(2, 0x80);
    image.set(3, 'B');
    image.set(4, 0);
    image.set(5, 'Z');  // after the end of the list
    // All eight postamble cells are in use, so no zero ends the list and reading has to stop by
    // itself after the eighth.
    for (int a = 0x0A; a < 0x12; ++a) image.set(a, 'P');
    image.set(0x1A, 0x2B);
    image.set(0x16, 0x20);
    image.set(0x2F, 120);
    image.set(0x22, 0xC3);
    image.set(0x32, 0x41);
    image.set(0x33, 0xAF);
    image.set(0x34, 0x80 | 127);  // a code the old lists have no entry for
    image.set(0x35, 0xE0);        // no character has this code

    const DataFormatView view = read_data_format(image);
    EXPECT_EQ(view.preambles, (QList<int>{0x80, 'B'}));
    EXPECT_EQ(view.postambles, QList<int>(8, 'P'));
    EXPECT_EQ(view.minimum_length, 10);
    EXPECT_TRUE(view.mobile_id);
    // The view keeps the stored 120 steps for the text and gives the scroll bar a position it can
    // show, 99. Using the position for both would show a wrong delay.
    EXPECT_EQ(view.delay_steps, 120);
    EXPECT_EQ(view.delay_position, 99);
    EXPECT_EQ(delay_text(view.delay_steps), QStringLiteral("600"));

    const SubstitutionView& first = view.substitutions[0];
    EXPECT_FALSE(first.scancode);
    EXPECT_EQ(first.old_char, 'A');
    // The new character is held as an index into this name list and not as a code, and it is empty
    // when the code has no entry.
    EXPECT_EQ(new_char_name_list().at(*first.new_char), QStringLiteral("Press Ctrl"));
    EXPECT_EQ(first.modifier, 0);
    const SubstitutionView& second = view.substitutions[1];
    EXPECT_TRUE(second.scancode);
    // Codes without an entry give empty values instead of a nearby choice, while the scancode
    // keeps the raw 0xE0.
    EXPECT_FALSE(second.old_char);
    EXPECT_FALSE(second.new_char);
    EXPECT_EQ(second.scancode_entry, 0xE0);
    EXPECT_EQ(second.modifier, 0);
    // The top two bits of 0xC3 are 3, the modifier of the third set.
    EXPECT_EQ(view.substitutions[2].modifier, 3);
}

TEST(DataFormatSettings, ambleListsAddDeleteAndClear) {
    AppState state = test::default_state();
    ConfigImage& image = state.cfg_image;
    // value() throws if the character has no entry, so a broken name list fails here and not in a
    // later comparison.
    const int a = char_index_of_code('A').value();
    // The count is the number of entries already shown, so the new one goes to the first cell plus
    // the count: 0x0A plus 7 is 0x11. Index -1 is an empty choice, index 0 is NUL, and a count of
    // 8 leaves no room.
    const struct {
        Amble amble;
        int count, index;
        AmbleAddition outcome;
        int written_cell;  // -1: nothing written
    } additions[] = {
        {Amble::Preambles, 0, a, AmbleAddition::Added, 2},
        {Amble::Postambles, 7, a, AmbleAddition::Added, 0x11},
        {Amble::Preambles, 1, -1, AmbleAddition::NothingChosen, -1},
        {Amble::Preambles, 1, 0, AmbleAddition::NulRefused, -1},
        {Amble::Preambles, 8, a, AmbleAddition::Full, -1},
    };
    for (const auto& c : additions) {
        // The cases run on one image and build on each other, so the starting point is copied
        // again each time. Comparing whole images shows that a refused addition changed nothing.
        const AppState before = state;
        EXPECT_EQ(add_to_amble(image, c.amble, c.count, c.index), c.outcome) << c.count;
        ConfigImage expected = before.cfg_image;
        if (c.written_cell >= 0) expected.set(c.written_cell, 'A');
        EXPECT_EQ(image, expected) << c.count;
    }

    // Fills the preambles with the digits 1 to 8, so that each cell shows where its entry came
    // from.
    for (int k = 0; k < 8; ++k) image.set(2 + k, '1' + k);
    delete_from_amble(image, Amble::Preambles, 8, 2);  // the later ones move down
    EXPECT_EQ(cells_of(state, 2, 9), (V{'1', '2', '4', '5', '6', '7', '8', 0}));
    delete_from_amble(image, Amble::Preambles, 7, 6);  // the last: only its cell
    EXPECT_EQ(cells_of(state, 2, 9), (V{'1', '2', '4', '5', '6', '7', 0, 0}));
    // Only the six entries counted as shown move down. The cell the last of them leaves becomes 0,
    // which keeps the Z behind it out of the list.
    image.set(8, 'Z');                                 // a cell after the list shown
    delete_from_amble(image, Amble::Preambles, 6, 0);  // stays where it is
    EXPECT_EQ(cells_of(state, 2, 9), (V{'2', '4', '5', '6', '7', 0, 'Z', 0}));
    // Clearing covers all eight cells, including the Z behind the end of the list.
    clear_amble(image, Amble::Preambles);
    EXPECT_EQ(cells_of(state, 2, 9), V(8, 0));
    EXPECT_EQ(image.value(0x11), 'A');  // the postambles keep theirs
}

TEST(DataFormatSettings, anAddedEntryEndsTheListTheDialogShows) {
    AppState state = test::default_state();
    ConfigImage& image = state.cfg_image;
    // The stored list is Right Arrow and B; the Z lies behind the zero that ends it.
    for (const auto& [address, value] : {std::pair{2, 0x80}, {3, 'B'}, {4, 0}, {5, 'Z'}})
        image.set(address, value);
    // A character left after an earlier end must not join the list.
    ASSERT_EQ(add_to_amble(image, Amble::Preambles, 2, char_index_of_code('X').value()),
              AmbleAddition::Added);
    // X replaces the zero in cell 4, so cell 5 must become the new end. Left alone, the old Z
    // would turn up as a fourth entry nobody added.
    EXPECT_EQ(cells_of(state, 2, 5), (V{0x80, 'B', 'X', 0}));
    EXPECT_EQ(read_amble(image, Amble::Preambles), (QList<int>{0x80, 'B', 'X'}));
}

}  // namespace
}  // namespace quayline
