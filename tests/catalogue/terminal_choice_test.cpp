/*
 * Checks how a terminal choice is stored in the configuration image and read back. One cell holds
 * the terminal number, and two more cells each lend a single bit, for low speed and for EML. A
 * choice comes either from the special connections or from a catalogue row; both write the same
 * number cell, and the functions that take the whole AppState also set the terminal name. A
 * refused row must leave cell and name as they were.
 */
#include "catalogue/terminal_choice.h"

#include <gtest/gtest.h>

#include "core/memory_map.h"

namespace quayline {
namespace {

TEST(TerminalChoice, readsTheSpecialConnectionAndBothBits) {
    // Some numbers stand for special connections: 255 is index 0, 16 is 1, 15 is 2 and 252 is 5,
    // while 3 and 251 are ordinary. 0xDF is every bit but 0x20 and 0xBF every bit but 0x40, so
    // those rows show that no other bit is taken for the flag.
    const struct {
        int terminal, wedge_options, symbologies;
        std::optional<int> special;
        bool low_speed, eml;
    } cases[] = {
        {3, 0x00, 0x00, std::nullopt, false, false}, {255, 0x20, 0x40, 0, true, true},
        {16, 0xDF, 0xBF, 1, false, false},           {15, 0x28, 0x41, 2, true, true},
        {252, 0x00, 0x00, 5, false, false},          {251, 0x00, 0x00, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        ConfigImage image;
        image.set(cells::kTerminalNumber, c.terminal);
        image.set(cells::kWedgeOptions, c.wedge_options);
        image.set(cells::kSymbologies2, c.symbologies);
        const TerminalChoiceView v = read_terminal_choice(image);
        EXPECT_EQ(v.special, c.special) << c.terminal;
        EXPECT_EQ(v.low_speed, c.low_speed) << c.wedge_options;
        EXPECT_EQ(v.eml, c.eml) << c.symbologies;
    }
}

// The cells start with other bits set, which must survive: 0x08 with 0x20 added is 0x28, and 0x81
// with 0x40 added is 0xC1. Clearing brings the first values back.
TEST(TerminalChoice, speedAndEmlWriteOnlyTheirBits) {
    ConfigImage image;
    image.set(cells::kWedgeOptions, 0x08);
    image.set(cells::kSymbologies2, 0x81);
    set_wand_low_speed(image, true);
    set_eml(image, true);
    EXPECT_EQ(image.value(cells::kWedgeOptions), 0x28);
    EXPECT_EQ(image.value(cells::kSymbologies2), 0xC1);
    set_wand_low_speed(image, false);
    set_eml(image, false);
    EXPECT_EQ(image.value(cells::kWedgeOptions), 0x08);
    EXPECT_EQ(image.value(cells::kSymbologies2), 0x81);
}

TEST(TerminalChoice, specialConnectionWritesItsCodeAndKeepsItsName) {
    AppState state;
    // choose_special_connection is given only the image, so the name stays empty here;
    // apply_special_connection is given the state and fills in both.
    EXPECT_EQ(choose_special_connection(state.cfg_image, 4).terminal_panel,
              std::string("USB Wedge"));
    EXPECT_EQ(state.cfg_image.value(cells::kTerminalNumber), 253);
    EXPECT_TRUE(state.terminal_name.isEmpty());
    apply_special_connection(state, 2);
    EXPECT_EQ(state.cfg_image.value(cells::kTerminalNumber), 15);
    EXPECT_EQ(state.terminal_name, QStringLiteral("WAND EMULATION AS CODE 39"));
}

TEST(TerminalChoice, catalogueRowWritesItsNumberUnlessTheCellCannotHoldIt) {
    const struct {
        std::optional<TerminalRecord> row;
        int code;
        const char* name;
    } accepted[] = {
        {TerminalRecord{"WYSE 60", "12", "V-07", ""}, 12, "WYSE 60"},
        {TerminalRecord{"EDGE", "255", "V-01", ""}, 255, "EDGE"},
        {TerminalRecord{"TYPED", "7A", "V-01", ""}, 7, "TYPED"},  // its leading digits
        {std::nullopt, 0, ""},
    };
    for (const auto& c : accepted) {
        AppState state;
        // 99 and "BEFORE" are values no case expects, so a cell or name left unwritten shows up.
        // With no row chosen, the number becomes 0 and the name is emptied.
        state.cfg_image.set(cells::kTerminalNumber, 99);
        state.terminal_name = QStringLiteral("BEFORE");
        ASSERT_TRUE(apply_catalogue_terminal(state, c.row).ok()) << c.name;
        EXPECT_EQ(state.cfg_image.value(cells::kTerminalNumber), c.code);
        EXPECT_EQ(state.terminal_name, QLatin1String(c.name));
    }

    // A number that reads but exceeds 255 gets a different reason from one with no leading digits.
    // "-5" belongs to the second group, because the sign is not a digit.
    const struct {
        const char* number;
        const char* reason;
    } refused[] = {
        {"300", "The configuration number of OVER is above 255: the base cannot take it."},
        {"-5",
         "The configuration number of OVER is not a number from 0 to 255: the base cannot "
         "take it."},
        {"ONE",
         "The configuration number of OVER is not a number from 0 to 255: the base cannot "
         "take it."},
    };
    for (const auto& c : refused) {
        AppState state;
        state.cfg_image.set(cells::kTerminalNumber, 99);
        state.terminal_name = QStringLiteral("BEFORE");
        const Status s = apply_catalogue_terminal(
            state, TerminalRecord{"OVER", QString::fromLatin1(c.number), "V-01", ""});
        EXPECT_EQ(s.reason(), QString::fromLatin1(c.reason)) << c.number;
        EXPECT_EQ(state.cfg_image.value(cells::kTerminalNumber), 99);
        EXPECT_EQ(state.terminal_name, QStringLiteral("BEFORE"));
    }
}

}  // namespace
}  // namespace quayline
