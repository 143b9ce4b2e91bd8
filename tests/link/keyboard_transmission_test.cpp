/*
 * Checks sending text by switching the lock keys and reading such switches back. Simulated locks
 * record the states written to them, and the tests compare that record directly or pass it through
 * a LockLineDecoder to get the bytes a base would hear. A byte takes four writes of two bits,
 * lowest pair first, with Caps Lock changing on each to mark it, and a last write puts the user's
 * states back. The decoder keeps an unfinished byte between calls, so each reading starts with a
 * fresh one and takes its writes in order. The hexadecimal reader is checked on its own.
 */
#include "link/keyboard_transmission.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "link/keyboard_line.h"
#include "platform/simulated_keyboard_locks.h"

namespace quayline {
namespace {

using test::RecordingPanel;

// With Caps Lock on, the first write of a byte, which turns it off, is already a change. No
// lead-in is needed and the write counts below hold.
constexpr LockStates kCapsOn{true, false, false};

// Decodes the writes of a transmission as a base does, one write a
// millisecond, so only the bytes' own writes count.
std::vector<std::uint8_t> decode(const LockStates& start, const std::vector<LockStates>& writes) {
    LockLineDecoder decoder;
    std::vector<std::uint8_t> out;
    LockStates before = start;
    qint64 ms = 0;
    for (const LockStates& w : writes) {
        // A byte comes out only with the fourth change of Caps Lock. The closing write-back adds
        // none, since at most it begins another byte.
        if (auto b = decoder.change(before, w, ++ms)) out.push_back(*b);
        before = w;
    }
    return out;
}

TEST(SendByLockKeys, byte4DGoesOutAsFourWritesThenTheSavedStates) {
    SimulatedKeyboardLocks locks({true, true, false});
    RecordingPanel panel;
    ASSERT_TRUE(send_by_lock_keys(locks, QByteArrayLiteral("M"), SendMode::Command, panel));
    // 0x4D is 01 00 11 01 in pairs. From the low end that gives 01, 11, 00, 01 in the second and
    // third states, the second being the higher bit, while Caps Lock goes off, on, off, on.
    const std::vector<LockStates> expected = {
        {false, false, true}, {true, true, true},  {false, false, false},
        {true, false, true},  {true, true, false},  // written back
    };
    EXPECT_EQ(locks.writes(), expected);
    EXPECT_EQ(panel.labels.size(), 0u) << "a command shows no progress";
}

TEST(SendByLockKeys, commandsCarryNoCheckByteBlocksCarryOne) {
    QByteArray block;
    // Each value from 255 to 0 occurs once, which XORs to 0. Putting 0x5A in place of the 0xF8 at
    // index 7 leaves a check byte of 0xA2.
    for (int i = 0; i < 256; ++i) block.append(static_cast<char>(255 - i));
    block[7] = '\x5A';  // makes the XOR of the block non-zero
    std::uint8_t check = 0;
    for (char c : block) check ^= static_cast<std::uint8_t>(c);
    ASSERT_NE(check, 0);

    const struct {
        QByteArray text;
        SendMode mode;
        std::size_t bytes;
    } cases[] = {
        {QByteArrayLiteral("MLOAD\r"), SendMode::Command, 6},
        {QByteArrayLiteral("\x05"), SendMode::Command, 1},
        {block, SendMode::Data, 257},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        SimulatedKeyboardLocks locks(kCapsOn);
        RecordingPanel panel;
        ASSERT_TRUE(send_by_lock_keys(locks, c.text, c.mode, panel));
        // Four writes a byte and one write-back: the 6 bytes of MLOAD and its CR make 25, the
        // block and its check byte 4 * 257 + 1 = 1029.
        ASSERT_EQ(locks.writes().size(), 4 * c.bytes + 1);
        const auto bytes = decode(kCapsOn, locks.writes());
        ASSERT_EQ(bytes.size(), c.bytes);
        // Takes only the text's own length, so the check byte behind a block stays out of the
        // comparison.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), c.text.size()), c.text);
        if (c.mode == SendMode::Data) {
            EXPECT_EQ(bytes.back(), check);
            // The gauge counts the block without its check byte, so it ends at 256. The first
            // label stands for zero bytes, which puts the label for byte n at index n.
            EXPECT_EQ(panel.gauge_min, 1);
            EXPECT_EQ(panel.gauge_max, 256);
            EXPECT_EQ(panel.gauge, 256);
            EXPECT_EQ(panel.labels.front(), QStringLiteral("0 %"));
            EXPECT_EQ(panel.labels[1], QStringLiteral("0 %"));  // 1 of 256
            EXPECT_EQ(panel.labels[3], QStringLiteral("1 %"));  // 3 of 256
            EXPECT_EQ(panel.labels.back(), QStringLiteral("100 %"));
        }
    }
}

// With Caps Lock off the first write (Caps Lock off) would change nothing and
// never reach the line: Caps Lock goes on first, and the base, reading it as a
// change without a byte, drops it after the pause.
TEST(SendByLockKeys, capsLockOffGetsALeadInThatTheBaseDrops) {
    const LockStates start{false, true, true};
    SimulatedKeyboardLocks locks(start);
    LockLineDecoder decoder;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::uint8_t> heard;
    // Real time matters here: the decoder drops the lead-in only if the sender's pause after it
    // shows on this clock.
    locks.on_write = [&](const LockStates& before, const LockStates& after) {
        if (auto b = decoder.change(before, after, clock.elapsed())) heard.push_back(*b);
    };
    RecordingPanel panel;
    ASSERT_TRUE(send_by_lock_keys(locks, QByteArrayLiteral("MRESET\r"), SendMode::Command, panel));
    ASSERT_EQ(locks.writes().size(), 1 + 4 * 7 + 1u);
    EXPECT_EQ(locks.writes().front(), (LockStates{true, true, true}));
    EXPECT_EQ(locks.writes()[1].caps, false);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(heard.data()), qsizetype(heard.size())),
              QByteArrayLiteral("MRESET\r"));
    EXPECT_EQ(locks.states(), start);
}

TEST(SendByLockKeys, savedStatesComeBackOnEveryWayOut) {
    enum class End { Success, Deadline, RefusedWrite, Exception };
    for (const LockStates start : {LockStates{false, true, false}, LockStates{true, false, true}}) {
        for (End end : {End::Success, End::Deadline, End::RefusedWrite, End::Exception}) {
            // The trace number is the way out times ten plus Caps Lock: 21 is a refused write with
            // Caps Lock on.
            SCOPED_TRACE(static_cast<int>(end) * 10 + start.caps);
            SimulatedKeyboardLocks locks(start);
            RecordingPanel panel;
            KeyboardTimings timings;
            timings.lead_in_ms = 0;
            if (end == End::Deadline) timings.step_ms = 0;
            // Write 6 falls in the second byte with or without a lead-in, so the sender is stopped
            // in the middle of its work.
            if (end == End::RefusedWrite) locks.fail_at = 6;
            if (end == End::Exception) locks.throw_at = 6;
            auto send = [&] {
                return send_by_lock_keys(locks, QByteArrayLiteral("MSAVE\r"), SendMode::Data, panel,
                                         timings);
            };
            if (end == End::Exception) {
                EXPECT_THROW(send(), std::runtime_error);
            } else {
                EXPECT_EQ(send(), end == End::Success);
            }
            EXPECT_EQ(locks.states(), start);
            if (end == End::Deadline) {
                // At most one byte gets out: four writes, plus the lead-in and the write-back.
                EXPECT_LE(locks.writes().size(), 4u + 2u);
            }
        }
    }
}

TEST(HexValue, readsHexadecimalDigitsAndSkipsTheRest) {
    // A character that is no digit adds nothing but keeps its place, so 1G is 0x10 and not 1.
    // Longer numbers keep their low 32 bits: 123456789 loses its leading 1, and FFFFFFFF reads as
    // -1.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"4d", 0x4D},
        {"FF", 255},
        {"1G", 0x10},
        {"G1", 0x01},
        {" 7", 7},
        {"7FFFFFFF", 0x7FFFFFFF},
        {"FFFFFFFF", -1},
        {"100000000", 0},
        {"123456789", 0x23456789},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex_value(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(LockLineDecoder, aPauseDropsAnUnfinishedByte) {
    LockLineDecoder d;
    const LockStates off{false, false, false};
    const LockStates on{true, true, true};
    EXPECT_FALSE(d.change(off, on, 0));                     // a stray change...
    EXPECT_FALSE(d.change(on, {false, false, true}, 300));  // ...dropped: a new byte starts
    EXPECT_FALSE(d.change({false, false, true}, {false, true, true}, 301)) << "Caps unchanged";
    EXPECT_FALSE(d.change({false, true, true}, on, 302));
    EXPECT_FALSE(d.change(on, off, 303));
    // The changes at 300, 302, 303 and 304 carry 01, 11, 00 and 01, lowest pair first: 0x4D. The
    // one at 301 leaves Caps Lock alone and so carries no bits.
    EXPECT_EQ(d.change(off, {true, false, true}, 304), std::optional<std::uint8_t>(0x4D));
}

}  // namespace
}  // namespace quayline
