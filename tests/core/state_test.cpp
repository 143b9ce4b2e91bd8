#include <gtest/gtest.h>

#include <memory>

#include "core/app_state.h"
#include "support/state_fixtures.h"

namespace quayline {
namespace {

TEST(ConfigImage, emptyCellDiffersFromZeroAndReadsAsZero) {
    ConfigImage a, b;
    EXPECT_TRUE(a.same_cell(b, 7));
    b.set(7, 0);
    EXPECT_FALSE(a.same_cell(b, 7));
    EXPECT_EQ(a.value(7), 0);
    EXPECT_FALSE(a.cell(7).has_value());
    EXPECT_THROW(a.set(256, 1), std::out_of_range);
    EXPECT_THROW(a.set(0, 256), std::out_of_range);
}

TEST(Hex2, twoUpperCaseDigits) {
    EXPECT_EQ(hex2(0), QStringLiteral("00"));
    EXPECT_EQ(hex2(0x0A), QStringLiteral("0A"));
    EXPECT_EQ(hex2(0xFE), QStringLiteral("FE"));
    EXPECT_EQ(hex2(0x100), QStringLiteral("100"));
}

TEST(ChangeTests, falseAtStart) {
    AppState s;
    s.link_settings.port = 1;
    EXPECT_FALSE(changed_since_file(s));
    EXPECT_FALSE(changed_since_base(s));
}

TEST(ChangeTests, onlyCellsInUseCount) {
    AppState s;
    std::vector<int> cells(60);
    for (int a = 0; a < 60; ++a) cells[a] = a;
    test::load_cells(s, cells);
    s.link_settings.port = 2;
    s.cfg_image.set(60, 1);  // at cfg_size: not in use
    EXPECT_FALSE(changed_since_file(s));
    EXPECT_FALSE(changed_since_base(s));

    s.cfg_image.set(59, 200);
    EXPECT_TRUE(changed_since_file(s));
    EXPECT_TRUE(changed_since_base(s));
}

TEST(ChangeTests, baseTestNeedsAPort) {
    AppState s;
    s.cfg_size = 97;
    for (int a = 0; a < 97; ++a) s.cfg_image.set(a, 1);  // every cell differs
    EXPECT_FALSE(changed_since_base(s));
    s.link_kind = LinkKind::Keyboard;  // the keyboard link takes no part
    EXPECT_FALSE(changed_since_base(s));
    s.link_settings.port = 1;
    EXPECT_TRUE(changed_since_base(s));
}

TEST(CopyImage, copiesCellsInUseIncludingEmptyOnes) {
    ConfigImage from, to;
    from.set(0, 5);
    to.set(1, 9);  // empty in the source: cleared
    to.set(3, 7);  // beyond the count: kept
    copy_image(from, to, 2);
    EXPECT_EQ(to.cell(0), 5);
    EXPECT_TRUE(to.is_empty(1));
    EXPECT_EQ(to.cell(3), 7);
}

// Each change by name leaves the marks it stands for and is heard once.
TEST(StateChanges, eachSetsItsMarksAndIsHeard) {
    AppState s;
    test::load_defaults(s);
    s.cfg_file_path = QStringLiteral("old.cfg");
    s.terminal_name = QStringLiteral("T1");
    s.cfg_image.set(3, 99);
    std::vector<StateChange> heard;
    const StateSubscription hearing =
        s.listeners.subscribe([&](StateChange change) { heard.push_back(change); });

    s.saved_to_file(QStringLiteral("new.cfg"));
    EXPECT_FALSE(changed_since_file(s));
    EXPECT_EQ(s.cfg_file_path, QStringLiteral("new.cfg"));

    s.link_settings.port = 1;
    s.cfg_image.set(4, 98);
    s.saved_to_base(4);  // the base took cells 0..3 only
    EXPECT_EQ(s.cfg_base_copy.value(3), 99);
    EXPECT_TRUE(changed_since_base(s));

    // A base that sent nothing changes only the cells in use.
    s.loaded_from_base(0);
    EXPECT_EQ(s.cfg_size, 0);
    EXPECT_EQ(s.cfg_file_path, QStringLiteral("new.cfg"));
    s.loaded_from_base(97);
    EXPECT_FALSE(changed_since_file(s));
    EXPECT_FALSE(changed_since_base(s));
    EXPECT_TRUE(s.cfg_file_path.isEmpty());
    EXPECT_TRUE(s.terminal_name.isEmpty());

    s.base_defaults_restored(true);
    EXPECT_EQ(s.cfg_size, 256);
    s.loaded_from_file(QStringLiteral("other.cfg"));
    EXPECT_EQ(s.cfg_file_path, QStringLiteral("other.cfg"));
    s.base_exchange_failed();
    s.edited();
    EXPECT_EQ(heard, (std::vector{StateChange::SavedToFile, StateChange::SavedToBase,
                                  StateChange::LoadedFromBase, StateChange::LoadedFromBase,
                                  StateChange::BaseDefaultsRestored, StateChange::LoadedFromFile,
                                  StateChange::BaseExchangeFailed, StateChange::Edited}));
}

// A copy of the state (a test's, a dialog's) calls none of the original's
// listeners, and one that left hears no more, even when the state outlives it.
TEST(StateChanges, copiesAndEndedSubscriptionsHearNothing) {
    int heard = 0;
    auto state = std::make_unique<AppState>();
    {
        const StateSubscription hearing = state->listeners.subscribe([&](StateChange) { ++heard; });
        AppState copy = *state;
        copy.edited();
        copy = *state;
        copy.edited();
        EXPECT_EQ(heard, 0);
        state->edited();
        EXPECT_EQ(heard, 1);
    }
    state->edited();
    EXPECT_EQ(heard, 1);

    // The state may go first.
    StateSubscription outlived = state->listeners.subscribe([&](StateChange) { ++heard; });
    state.reset();
}

TEST(LinkSettings, lineSettingsText) {
    LinkSettings l;
    EXPECT_EQ(line_settings_text(*l.line()), QStringLiteral("9600,N,8,2"));
    l.speed = QStringLiteral("38400");
    l.stop_bits = QStringLiteral("1.5");
    EXPECT_EQ(line_settings_text(*l.line()), QStringLiteral("38400,N,8,1.5"));
    // A file may bring any text; it is held as it came, and the line has no setting for it.
    l.speed = QStringLiteral("fast");
    EXPECT_FALSE(l.line());
    EXPECT_EQ(l.speed, QStringLiteral("fast"));
    l.set_line({19200, 'E', 7, StopBits::One});
    EXPECT_EQ(QStringList({l.speed, l.parity, l.data_bits, l.stop_bits}),
              QStringList({"19200", "E", "7", "1"}));
}

}  // namespace
}  // namespace quayline
