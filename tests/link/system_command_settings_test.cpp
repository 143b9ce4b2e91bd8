/*
 * Checks the beeper setting inside a configuration image and the condition for offering base
 * commands.
 */
#include "link/system_command_settings.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

TEST(SystemCommandSettings, beeperIsBitOneOfCell2EAndLeavesTheOthers) {
    ConfigImage image;
    // 0xFD has every bit but 0x02 set, so switching on gives 0xFF. Below, 0x13 without 0x02 leaves
    // 0x11.
    image.set(0x2E, 0xFD);
    EXPECT_FALSE(beeper_active(image));
    set_beeper(image, true);
    EXPECT_EQ(image.value(0x2E), 0xFF);
    EXPECT_TRUE(beeper_active(image));
    image.set(0x2E, 0x13);
    set_beeper(image, false);
    EXPECT_EQ(image.value(0x2E), 0x11);
}

TEST(SystemCommandSettings, baseCommandsNeedAPortOrTheKeyboardLine) {
    const struct {
        int port;
        int via_keyboard;
        bool available;
    } cases[] = {{0, 0, false}, {3, 0, true}, {0, 1, true}, {0, 2, false}};
    for (const auto& c : cases) {
        AppState state;
        state.link_settings.port = static_cast<std::int16_t>(c.port);
        state.link_kind = static_cast<LinkKind>(c.via_keyboard);
        EXPECT_EQ(base_commands_available(state), c.available) << c.port << " " << c.via_keyboard;
    }
}

}  // namespace
}  // namespace quayline
