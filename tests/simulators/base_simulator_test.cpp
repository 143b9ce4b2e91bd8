/*
 * Feeds command bytes to a BaseSimulator in memory and compares what receive() returns, with no
 * port or process between. The simulator keeps its state from call to call, so the order of the
 * calls is part of each test. QRBSA opens a save; address and value pairs follow until 255 stores
 * them or 254 drops them.
 */
#include "simulators/base_simulator.h"

#include <gtest/gtest.h>

#include "link/nibble.h"

namespace quayline {
namespace {

// Puts every byte through nibble::pair, so 2 becomes 0x00 0x02. The closing 0xFF 0xFF of a load is
// sent raw and is therefore added outside.
QByteArray pairs(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes) out += nibble::pair(b);
    return out;
}

TEST(BaseSimulator, answersEachCommandAsTheBaseDoes) {
    BaseSimOptions options;
    options.version_text = QStringLiteral("AB");
    BaseSimulator base({0x12, 0xF0}, options);
    EXPECT_EQ(base.receive("QRBLO"), pairs({2, 0x12, 0xF0}) + QByteArray("\xFF\xFF"));
    EXPECT_EQ(base.receive("QRBVE"), pairs({2, 'A', 'B', 3}));
    // Commands may arrive in pieces, after noise.
    EXPECT_TRUE(base.receive("xxQR").isEmpty());
    EXPECT_EQ(base.receive("BVE"), pairs({2, 'A', 'B', 3}));

    EXPECT_EQ(base.receive("QRBSA"), pairs({2}));
    // True from the save command until its first pair arrives.
    EXPECT_TRUE(base.new_command());
    EXPECT_EQ(base.receive(pairs({0, 0x33})), pairs({0, 0x33}));
    EXPECT_FALSE(base.new_command());
    // The closing 255 gets no echo, just the pair before it.
    EXPECT_EQ(base.receive(pairs({1, 0x44, 255})), pairs({1, 0x44}));
    EXPECT_EQ(base.memory(), (std::vector<int>{0x33, 0x44}));

    EXPECT_EQ(base.receive("QRBDE"), pairs({2, 'O', 'K', 3}));
    EXPECT_EQ(base.memory(), BaseSimulator::default_memory());
}

TEST(BaseSimulator, abortedOrAbandonedSaveStoresNothing) {
    BaseSimulator base({1, 2});
    base.receive("QRBSA");
    // The 9 for cell 0 is dropped by the 254, so memory stays {1, 2}.
    base.receive(pairs({0, 9, 254}));
    EXPECT_EQ(base.memory(), (std::vector<int>{1, 2}));
    EXPECT_EQ(base.saves_aborted(), 1);
    base.receive("QRBSA");
    base.receive(pairs({0, 9}));
    // The PC gave up and sends a new command.
    EXPECT_EQ(base.receive("QRBLO"), pairs({2, 1, 2}) + QByteArray("\xFF\xFF"));
}

TEST(BaseSimulator, faults) {
    // Builds a fresh simulator per call, so no fault carries over into the next check.
    auto with = [](BaseFault fault, int cell = 0) {
        BaseSimOptions o;
        o.fault = fault;
        o.fault_cell = cell;
        return BaseSimulator({5, 6, 7}, o);
    };
    EXPECT_TRUE(with(BaseFault::NoAnswer).receive("QRBLO").isEmpty());
    // The cells 5, 6 and 7 hold no 2, so a match could come only from the start byte.
    EXPECT_FALSE(with(BaseFault::NoStx).receive("QRBLO").contains(pairs({2})));
    EXPECT_EQ(with(BaseFault::SilentAfter, 2).receive("QRBLO"), pairs({2, 5, 6}));
    // The length 4 is needed: without it the literal would end at its zero byte.
    EXPECT_EQ(with(BaseFault::Dc1Dc3).receive("QRBLO").left(4), QByteArray("\x11\x13\x00\x02", 4));
    auto wrong = with(BaseFault::WrongEcho, 1);
    wrong.receive("QRBSA");
    EXPECT_EQ(wrong.receive(pairs({0, 8})), pairs({0, 8}));
    // Cell 1 is echoed as 9 instead of 8, while cell 0 before it came back right.
    EXPECT_EQ(wrong.receive(pairs({1, 8})), pairs({1, 9}));
    auto refuse = with(BaseFault::RefuseSave);
    refuse.receive("QRBSA");
    EXPECT_EQ(refuse.receive(pairs({0, 8})), pairs({254, 0}));
    // A memory that keeps one cell wrong: the line shows nothing amiss.
    auto store_wrong = with(BaseFault::StoreWrong, 1);
    store_wrong.receive("QRBSA");
    EXPECT_EQ(store_wrong.receive(pairs({0, 8, 1, 8, 2, 8})), pairs({0, 8, 1, 8, 2, 8}));
    // The fault shows in memory after the closing 255: cell 1 keeps 9 though 8 was sent and
    // echoed.
    store_wrong.receive(pairs({255}));
    EXPECT_EQ(store_wrong.memory(), (std::vector<int>{8, 9, 8}));
}

}  // namespace
}  // namespace quayline
