/*
 * Checks how apply_terminal_code turns the code in cell 0, the RS485 mode and the stored name into
 * the panel text, the button caption and the groups that are enabled. It also writes the resulting
 * name back to the state, so a fixed name replaces the one chosen earlier. RS485 mode comes before
 * the code.
 */
#include "catalogue/interface_terminal_code.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

TEST(ApplyTerminalCode, groupsFollowTheTerminal) {
    const QString chosen = QStringLiteral("HP 700/60");
    // country, end-of-message options, key list, keyboard options, auto caps, USB wedge
    const struct {
        // Codes 0, 1 and 12 keep the chosen name and show their number in the caption. The others
        // here have a fixed name and a plain caption.
        int code;
        QString name;
        QString caption;
        bool country, options, list, keyboard, auto_caps, usb;
    } cases[] = {
        {1, chosen, "&Terminal Type : 1", true, true, true, true, true, false},
        {12, chosen, "&Terminal Type : 12", true, true, true, true, false, false},
        {0, chosen, "&Terminal Type : 0", true, true, true, true, false, false},
        {15, "WAND EMULATION AS CODE 39", "&Terminal Type", false, false, false, false, false,
         false},
        {16, "WAND EMULATION AS READ", "&Terminal Type", false, false, false, false, false, false},
        {252, "OPOS", "&Terminal Type", false, false, false, false, false, false},
        {253, "USB WEDGE", "&Terminal Type", true, true, false, false, false, true},
        {254, "BX6601/3", "&Terminal Type", false, false, false, false, false, false},
        {255, "RS232 OUTPUT", "&Terminal Type", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Built anew for each row, because the call overwrites terminal_name.
        AppState state;
        state.cfg_image.set(0, c.code);
        state.terminal_name = chosen;
        const TerminalCodeView v = apply_terminal_code(state);
        EXPECT_EQ(v.interface_name, c.name);
        EXPECT_EQ(state.terminal_name, c.name);
        EXPECT_EQ(v.terminal_caption, c.caption);
        // The button stays enabled even where the other groups are off, so another terminal can
        // still be chosen.
        EXPECT_TRUE(v.terminal_enabled);
        EXPECT_EQ(v.country_enabled, c.country);
        EXPECT_EQ(v.end_of_message_enabled, c.options);
        EXPECT_EQ(v.key_list_enabled, c.list);
        EXPECT_EQ(v.keyboard_options_enabled, c.keyboard);
        EXPECT_EQ(v.auto_caps_enabled, c.auto_caps);
        EXPECT_EQ(v.usb_wedge, c.usb);
    }
}

TEST(ApplyTerminalCode, rs485ModeDisablesEverythingWhateverTheCode) {
    // Codes 1, 12 and 253 would enable groups by themselves, so their flags can be false only
    // because of the mode.
    for (const int code : {1, 12, 253, 255}) {
        SCOPED_TRACE(code);
        AppState state;
        state.rs485_mode = true;
        state.cfg_image.set(0, code);
        state.terminal_name = QStringLiteral("HP 700/60");
        const TerminalCodeView v = apply_terminal_code(state);
        EXPECT_EQ(v.interface_name, QStringLiteral("RS485 MASTER/SLAVE"));
        EXPECT_EQ(state.terminal_name, QStringLiteral("RS485 MASTER/SLAVE"));
        EXPECT_EQ(v.terminal_caption, QStringLiteral("&Terminal Type"));
        EXPECT_FALSE(v.terminal_enabled);
        EXPECT_FALSE(v.country_enabled || v.end_of_message_enabled || v.key_list_enabled ||
                     v.keyboard_options_enabled || v.auto_caps_enabled || v.usb_wedge);
    }
}

}  // namespace
}  // namespace quayline
