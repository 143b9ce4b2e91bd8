#include <gtest/gtest.h>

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
    s.link_via_keyboard = 1;  // the keyboard link takes no part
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
