/*
 * Checks that restoring a dialog's snapshot brings back the cells as they were when it was taken,
 * and that write_bits changes just the bits of its mask. The restore goes by cfg_size at the time
 * of restoring, not at the time of taking.
 */
#include "core/snapshot.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

TEST(DialogSnapshot, cancelBringsBackTheCellsOfOpening) {
    AppState state;
    for (int i = 0; i < 4; ++i) state.cfg_image.set(i, i);
    state.cfg_size = 4;
    DialogSnapshot snapshot;
    snapshot.take_snapshot(state);
    // Mask 0x82, value 0x80: cell 2 goes from 0x02 to 0x80.
    write_bits(state.cfg_image, 2, 0x82, 0x80);
    state.cfg_image.set(3, 0xEE);
    snapshot.restore_snapshot(state);
    const AppState untouched = [] {
        AppState s;
        for (int i = 0; i < 4; ++i) s.cfg_image.set(i, i);
        return s;
    }();
    EXPECT_EQ(state.cfg_image, untouched.cfg_image);
}

TEST(DialogSnapshot, restoreUsesTheCountOfTheMoment) {
    AppState state;
    for (int i = 0; i < 6; ++i) state.cfg_image.set(i, 1);
    state.cfg_size = 4;
    DialogSnapshot snapshot;
    snapshot.take_snapshot(state);
    state.cfg_image.set(1, 7);
    // Cell 5 is beyond the count of 4 at taking, yet it comes back below, so the snapshot holds
    // cells outside the count too.
    state.cfg_image.set(5, 7);
    state.cfg_size = 6;  // the dialog took more cells into use
    snapshot.restore_snapshot(state);
    EXPECT_EQ(state.cfg_image.value(1), 1);
    EXPECT_EQ(state.cfg_image.value(5), 1);
    state.cfg_image.set(3, 9);
    state.cfg_size = 2;
    snapshot.restore_snapshot(state);
    EXPECT_EQ(state.cfg_image.value(3), 9);  // outside the count: kept
}

TEST(DialogSnapshot, writeBitsKeepsTheOtherBits) {
    ConfigImage image;
    image.set(0x2E, 0xF5);
    write_bits(image, 0x2E, 0x02, 0x02);
    EXPECT_EQ(image.value(0x2E), 0xF7);
    // 0xF7 without the mask 0x06 is 0xF1; adding 0x04 gives 0xF5.
    write_bits(image, 0x2E, 0x06, 0x04);
    EXPECT_EQ(image.value(0x2E), 0xF5);
    write_bits(image, 0x40, 0x01, 0xFF);  // an empty cell reads as 0
    EXPECT_EQ(image.value(0x40), 0x01);
}

}  // namespace
}  // namespace quayline
