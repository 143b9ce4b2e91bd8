#include "core/param_table.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

struct Reading {
    int slot;
    bool has_setting;
    bool is_default;
    const char* label;
};

std::vector<ParamReading> readings(int address, int value) {
    static const ParamTable table = build_param_table();
    return read_param_table(table, address, value);
}

void expect_readings(int address, int value, const std::vector<Reading>& expected) {
    const auto got = readings(address, value);
    ASSERT_EQ(got.size(), expected.size()) << "address " << address << " value " << value;
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].slot, expected[i].slot);
        EXPECT_EQ(got[i].has_setting, expected[i].has_setting);
        EXPECT_EQ(got[i].is_default, expected[i].is_default);
        EXPECT_EQ(got[i].label.toStdString(), expected[i].label);
    }
}

TEST(ParamTable, hasTheFixedRowsAndPlaceholders) {
    const ParamTable t = build_param_table();
    EXPECT_EQ(t[0], QStringLiteral("00|04|01;Terminal number|"));
    EXPECT_EQ(t[19], QStringLiteral("13|01|F8|00;38400 Baud|01;19200 Baud|02*;9600 Baud|03;4800 "
                                    "Baud|04;2400 Baud|05;1200 Baud|06;600 Baud|07;300 Baud|"));
    EXPECT_EQ(t[58], QStringLiteral("00|RESERVED") + QString(45, QLatin1Char('*')));
    EXPECT_EQ(t[60].size(), 56);
    for (int slot = 132; slot <= 137; ++slot) EXPECT_TRUE(t[slot].isEmpty()) << slot;
    EXPECT_EQ(t[167].left(9), QStringLiteral("2C|01|F8|"));
    EXPECT_EQ(t[168],
              QStringLiteral("26|01|7F|00*;EML HandShake Disabled|80;EML HandShake Enabled|"));
    EXPECT_EQ(t[169], QStringLiteral("2C|01|EF|00*;CR->CRLF disabled|10;CR->CRLF enabled|"));
}

TEST(ParamTable, cell18SharedFieldReadsFromBothRows) {
    expect_readings(0x18, 0x20,
                    {{47, true, true, "ST/SP CODABAR not TX"},
                     {48, true, true, "CLSI not TX"},
                     {49, true, true, "CD. CODABAR not calculated"},
                     {50, true, false, "CD. CODABAR not TX"},
                     {51, true, true, "Concatenation not active"},
                     {52, true, false, "ABC active"},
                     {53, false, false, ""},
                     {54, true, true, "Concatenation not requested"}});
    const auto at40 = readings(0x18, 0x48);
    EXPECT_FALSE(at40[5].has_setting);  // slot 52 has no 0x40
    EXPECT_EQ(at40[6].label, QStringLiteral("Same start stop active"));
    EXPECT_FALSE(at40[6].is_default);
    const auto at00 = readings(0x18, 0x08);
    EXPECT_TRUE(at00[5].is_default);
    EXPECT_TRUE(at00[6].is_default);
}

TEST(ParamTable, cell13DefaultsAndSpeed) {
    for (const auto& r : readings(0x13, 0x4A)) {
        EXPECT_TRUE(r.has_setting && r.is_default) << r.slot;
    }
    const auto speed = readings(0x13, 0x48);
    ASSERT_EQ(speed.size(), 5u);
    EXPECT_EQ(speed[0].label, QStringLiteral("38400 Baud"));
    EXPECT_FALSE(speed[0].is_default);
    for (std::size_t i = 1; i < speed.size(); ++i) EXPECT_TRUE(speed[i].is_default);
}

TEST(ParamTable, byteRowsCompareWithTheirDefault) {
    expect_readings(0x12, 0x06, {{18, true, true, "End msg ctrl code"}});
    expect_readings(0x31, 0x05, {{125, true, false, "Inter-Track character"}});
}

TEST(ParamTable, lateSlotsAddRowsInSlotOrder) {
    const auto rows = readings(0x2C, 0x13);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].slot, 110);
    EXPECT_EQ(rows[1].label, QStringLiteral("3 NAK Timeout Retries"));
    EXPECT_EQ(rows[2].label, QStringLiteral("CR->CRLF enabled"));
}

TEST(ParamTable, placeholdersNeverMatch) {
    const ParamTable t = build_param_table();
    for (int slot : {58, 59, 60, 132, 133, 134, 135, 136, 137})
        for (int address : {0, 0x1B, 0x38})
            EXPECT_FALSE(read_param_row(t[slot], address, 0)) << slot;
    // Address 0 is described by slot 0 only.
    EXPECT_EQ(read_param_table(t, 0, 1).size(), 1u);
    // 0x38..0x3D have no rows at all.
    for (int a = 0x38; a <= 0x3D; ++a) EXPECT_TRUE(read_param_table(t, a, 0x55).empty());
}

TEST(ParamTable, hexFieldReadingRules) {
    EXPECT_EQ(read_hex_field(QStringLiteral("2C"), 0), 0x2C);
    EXPECT_EQ(read_hex_field(QStringLiteral("G1"), 0), 0);     // bad first digit: whole value 0
    EXPECT_EQ(read_hex_field(QStringLiteral("2|"), 0), 0x20);  // bad second digit counts 0
    EXPECT_EQ(read_hex_field(QStringLiteral("2c"), 0), 0x20);  // lower case is not a digit
    EXPECT_EQ(read_hex_field(QString(), 0), 0);
}

}  // namespace
}  // namespace quayline
