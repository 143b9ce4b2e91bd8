/*
 * Checks, without any widget, the functions that translate between configuration cells and the
 * choices of the interface dialog. Cell 1 holds the country, cell 18 the end-of-message key, and
 * cells 43 and 46 hold option bits. The setters change the image they are given, while
 * open_interface reads the whole view from the state and may rewrite cell 18. In that cell the low
 * seven bits are the key number and bit 7 marks a key as set, so 0x00 means "None".
 */
#include "catalogue/interface_settings.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

AppState state_with(int terminal, int eom) {
    AppState state;
    state.cfg_image.set(0, terminal);
    state.cfg_image.set(18, eom);
    return state;
}

TEST(InterfaceSettings, keyboardCountry) {
    EXPECT_EQ(country_option(2), 0);  // US
    EXPECT_EQ(country_option(1), 3);  // French
    EXPECT_EQ(country_option(5), 7);  // Belgian
    // A cell value that belongs to no option gives no selection instead of a default.
    EXPECT_EQ(country_option(9), std::nullopt);
    ConfigImage image;
    // Takes the option number and stores the cell value, the reverse of country_option: option 3
    // becomes 1.
    set_country(image, 3);
    EXPECT_EQ(image.value(1), 1);
    set_country(image, 5);  // Spanish
    EXPECT_EQ(image.value(1), 0);
}

TEST(InterfaceSettings, keyList) {
    const QStringList keys = end_of_message_keys();
    ASSERT_EQ(keys.size(), 45);
    EXPECT_EQ(keys[0], QStringLiteral("RIGHT ARROW"));
    EXPECT_EQ(keys[6], QStringLiteral("ENTER"));
    EXPECT_EQ(keys[19], QStringLiteral("BACK TAB"));
    EXPECT_EQ(keys[20], QStringLiteral("PF1"));
    EXPECT_EQ(keys[26], QStringLiteral("PF7"));
    // ESC sits between PF7 and PF8, so the offset shifts: PF1 to PF7 are at their number plus 19,
    // PF8 to PF24 at their number plus 20.
    EXPECT_EQ(keys[27], QStringLiteral("ESC"));
    EXPECT_EQ(keys[28], QStringLiteral("PF8"));
    EXPECT_EQ(keys[44], QStringLiteral("PF24"));
}

TEST(InterfaceSettings, openingShowsAndRewritesTheEndOfMessageKey) {
    // A key in the list is written back with bit 7: 0x1B is key 27 and becomes 0x9B. 0x2D is 45,
    // one past the last index, so it stays without the bit.
    const struct {
        int terminal, cell;
        std::optional<int> option, key;
        int after;
        const char* words;
    } cases[] = {
        {12, 0x06, 1, 6, 0x86, "ENTER"},
        {12, 0x80, std::nullopt, 0, 0x80, "RIGHT ARROW"},
        {12, 0x00, 0, std::nullopt, 0x00, "None"},
        {12, 0x8D, 2, 13, 0x8D, "CR"},
        {12, 0x0A, 3, 10, 0x8A, "LF"},
        {12, 0x09, 4, 9, 0x89, "TAB"},
        {12, 0x10, 5, 16, 0x90, "Field Exit"},
        {12, 0x08, std::nullopt, 8, 0x88, "BACK SPACE"},
        {12, 0x1B, std::nullopt, 27, 0x9B, "ESC"},
        {253, 0x08, 3, 8, 0x88, "BS"},
        // The USB wedge has no "LF" and no "Field Exit" option: the list shows them.
        {253, 0x8A, std::nullopt, 10, 0x8A, "LINE FEED"},
        {253, 0x90, std::nullopt, 16, 0x90, "FIELD EXIT"},
        // Beyond the 45 keys: nothing shown, the cell kept.
        {12, 0x2D, std::nullopt, std::nullopt, 0x2D, "key 45 (not in the list)"},
        {12, 0xFF, std::nullopt, std::nullopt, 0xFF, "key 127 (not in the list)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.terminal << " " << c.cell);
        AppState state = state_with(c.terminal, c.cell);
        // Uses the option's caption where the terminal has one and the list's name otherwise: 0x8A
        // is "LF" for terminal 12 but "LINE FEED" for the USB wedge.
        EXPECT_EQ(end_of_message_words(c.cell, c.terminal == 253), QLatin1String(c.words));
        const InterfaceView v = open_interface(state);
        EXPECT_EQ(v.end_of_message.option, c.option);
        EXPECT_EQ(v.end_of_message.key, c.key);
        EXPECT_EQ(state.cfg_image.value(18), c.after);
    }
}

TEST(InterfaceSettings, rs485SlaveIdentifierIsNotRewritten) {
    // Outside RS485 mode opening would turn this 5 into 0x85. Here the cell is an identifier, so
    // it must keep its value, though key 5 is still shown.
    AppState state = state_with(12, 5);
    state.rs485_mode = true;
    const InterfaceView v = open_interface(state);
    EXPECT_EQ(v.end_of_message.key, 5);
    EXPECT_EQ(state.cfg_image.value(18), 5);
}

TEST(InterfaceSettings, endOfMessageChoices) {
    ConfigImage image;
    const struct {
        bool usb;
        int option;
        int cell;
        EndOfMessageView shown;
    } options[] = {
        {true, 3, 0x88, {3, 8}},
        {false, 3, 0x8A, {3, 10}},
        {false, 1, 0x86, {1, 6}},
        {false, 2, 0x8D, {2, 13}},
        {false, 4, 0x89, {4, 9}},
        {false, 5, 0x90, {5, 16}},
        {false, 0, 0x00, {0, std::nullopt}},
    };
    // The rows share one image, so the final "None" row has to clear the 0x90 left by Field Exit.
    for (const auto& c : options) {
        SCOPED_TRACE(c.option);
        EXPECT_EQ(choose_end_of_message_option(image, c.option, c.usb), c.shown);
        EXPECT_EQ(image.value(18), c.cell);
    }
    EXPECT_EQ(end_of_message_option_caption(3, true), QStringLiteral("BS"));
    EXPECT_EQ(end_of_message_option_caption(3, false), QStringLiteral("LF"));

    // Option 3 stands for key 10 normally and key 8 on the USB wedge, so each of these keys loses
    // its option on the other kind of terminal.
    const struct {
        bool usb;
        int key;
        std::optional<int> option;
    } keys[] = {{false, 6, 1},
                {false, 13, 2},
                {false, 10, 3},
                {false, 16, 5},
                {false, 8, std::nullopt},
                {true, 8, 3},
                {true, 10, std::nullopt},
                {false, 0, std::nullopt},
                {false, 44, std::nullopt}};
    for (const auto& c : keys) {
        SCOPED_TRACE(c.key);
        const EndOfMessageView v = choose_end_of_message_key(image, c.key, c.usb);
        EXPECT_EQ(v.option, c.option);
        EXPECT_EQ(v.key, c.key);
        EXPECT_EQ(image.value(18), 0x80 | c.key);
    }
}

TEST(InterfaceSettings, optionBitsKeepTheirNeighbours) {
    ConfigImage image;
    // Both start values have bits set that no setter here owns. 0xAA gains 0x01 and 0x10 to become
    // 0xBB, then drops only 0x10 for 0xAB.
    image.set(46, 0xAA);
    image.set(43, 0x81);
    set_caps_lock(image, true);
    set_control_characters(image, true);
    EXPECT_EQ(image.value(46), 0xBB);
    set_control_characters(image, false);
    EXPECT_EQ(image.value(46), 0xAB);
    // 0x81 gains 0x40, 0x08 and 0x10, which makes 0xD9. Taking 0x08 away leaves 0xD1.
    set_auto_caps(image, true);
    set_keypad_numeric(image, true);
    set_alt_mode(image, true);
    EXPECT_EQ(image.value(43), 0xD9);
    set_keypad_numeric(image, false);
    EXPECT_EQ(image.value(43), 0xD1);

    AppState state = state_with(1, 0);
    state.cfg_image.set(43, 0x40);
    state.cfg_image.set(46, 0x11);
    state.cfg_image.set(1, 9);
    const InterfaceView v = open_interface(state);
    EXPECT_TRUE(v.auto_caps);
    // Automatic detection disables the caps lock choice but does not erase it: the stored bit is
    // still reported below.
    EXPECT_FALSE(v.caps_lock_enabled());
    EXPECT_TRUE(v.caps_lock);
    EXPECT_TRUE(v.control_characters);
    EXPECT_EQ(v.country, std::nullopt);
}

}  // namespace
}  // namespace quayline
