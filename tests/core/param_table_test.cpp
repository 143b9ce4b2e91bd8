/*
 * Checks the parameter table, whose rows say what the bits or the whole of a configuration cell
 * mean. A slot numbers a row and an address names a cell, so one address may have several rows or
 * none. readings() takes the path a reader of a cell takes: it finds the rows at an address, then
 * lets each row read the value. row_of_slot() and options_of() look at the typed fields of a
 * single row instead. The last test compares the default cells with a list that does not come from
 * the table.
 */
#include "core/param_table.h"

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/cfg_files.h"

namespace quayline {
namespace {

// Expected outcome of one row. A value the row has no option for is written as has_setting false
// with an empty label, as for slot 53 at cell value 0x20.
struct Reading {
    int slot;
    bool has_setting;
    bool is_default;
    const char* label;
};

// Keeps the slot beside the reading, so a test can check which rows answered and in what order.
struct SlotReading {
    int slot;
    ParamReading reading;
};

// Keeps the order of param_rows_at(). An address without rows gives an empty list.
std::vector<SlotReading> readings(int address, int value) {
    std::vector<SlotReading> out;
    for (const ParamRow& row : param_rows_at(address)) out.push_back({row.slot, row.read(value)});
    return out;
}

// The size check comes first because the loop indexes both lists by the same i. ASSERT_EQ leaves
// just this helper, so the calling test goes on after a mismatch.
void expect_readings(int address, int value, const std::vector<Reading>& expected) {
    const auto got = readings(address, value);
    ASSERT_EQ(got.size(), expected.size()) << "address " << address << " value " << value;
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].slot, expected[i].slot);
        EXPECT_EQ(got[i].reading.has_setting, expected[i].has_setting);
        EXPECT_EQ(got[i].reading.is_default, expected[i].is_default);
        EXPECT_EQ(got[i].reading.label.toStdString(), expected[i].label);
    }
}

// Returns an element of the table itself, not a copy. A slot without a row throws, which gtest
// reports as a failure of the calling test.
const ParamRow& row_of_slot(int slot) {
    for (const ParamRow& row : param_rows())
        if (row.slot == slot) return row;
    throw std::out_of_range("no row in slot " + std::to_string(slot));
}

std::vector<std::pair<int, std::string>> options_of(const ParamRow& row) {
    std::vector<std::pair<int, std::string>> out;
    for (const ParamOption& o : row.options)
        out.emplace_back(o.value, o.caption.toString().toStdString());
    return out;
}

TEST(ParamTable, rowsAreTypedFromTheirTexts) {
    const ParamRow& terminal = row_of_slot(0);
    EXPECT_EQ(terminal.kind, cells::kKindByte);
    EXPECT_EQ(terminal.address, 0x00);
    EXPECT_EQ(terminal.default_value, 0x01);
    EXPECT_EQ(terminal.label, QLatin1StringView("Terminal number"));
    EXPECT_TRUE(terminal.options.empty());

    const ParamRow& speed = row_of_slot(19);
    EXPECT_EQ(speed.kind, cells::kKindBitField);
    EXPECT_EQ(speed.address, 0x13);
    // The mask holds the bits that do not belong to the field: 0xF8 leaves 0x07, which is what
    // field_bits() gives.
    EXPECT_EQ(speed.mask, 0xF8);
    EXPECT_EQ(speed.field_bits(), 0x07);
    EXPECT_EQ(speed.default_value, 0x02);
    EXPECT_TRUE(speed.label.isEmpty());
    const std::vector<std::pair<int, std::string>> speeds = {
        {0, "38400 Baud"}, {1, "19200 Baud"}, {2, "9600 Baud"}, {3, "4800 Baud"},
        {4, "2400 Baud"},  {5, "1200 Baud"},  {6, "600 Baud"},  {7, "300 Baud"}};
    EXPECT_EQ(options_of(speed), speeds);

    // The last slot: options of the row after it do not run into it.
    const ParamRow& last = row_of_slot(169);
    EXPECT_EQ(last.address, 0x2C);
    EXPECT_EQ(last.mask, 0xEF);
    // Option values stay at their place in the cell and are not shifted down: mask 0xEF leaves bit
    // 0x10, so the options are 0x00 and 0x10.
    const std::vector<std::pair<int, std::string>> crlf = {{0x00, "CR->CRLF disabled"},
                                                           {0x10, "CR->CRLF enabled"}};
    EXPECT_EQ(options_of(last), crlf);
}

TEST(ParamTable, placeholdersGiveNoRow) {
    std::vector<int> row_slots;
    for (const ParamRow& row : param_rows()) row_slots.push_back(row.slot);
    std::vector<int> expected;
    // Nine of the 170 slots are placeholders, which leaves 161 rows. Comparing the whole list also
    // catches a row that is doubled or out of order.
    for (int slot = 0; slot < 170; ++slot)
        if (!(slot >= 58 && slot <= 60) && !(slot >= 132 && slot <= 137)) expected.push_back(slot);
    EXPECT_EQ(row_slots, expected);
    // Address 0 is described by slot 0 only, though the placeholders read "00|".
    expect_readings(0, 1, {{0, true, true, "Terminal number"}});
}

TEST(ParamTable, rowsOfACellAreItsRowsInSlotOrder) {
    // Starts below address 0 and includes kCellCount, so the lookup must agree with a plain scan
    // of the rows there too.
    for (int address = -1; address <= cells::kCellCount; ++address) {
        std::vector<int> expected;
        for (const ParamRow& row : param_rows())
            if (row.address == address) expected.push_back(row.slot);
        std::vector<int> got;
        for (const ParamRow& row : param_rows_at(address)) got.push_back(row.slot);
        EXPECT_EQ(got, expected) << address;
    }
    // 0x38..0x3D, the serial number, have no rows at all.
    for (int a = 0x38; a <= 0x3D; ++a) EXPECT_TRUE(param_rows_at(a).empty()) << a;
}

TEST(ParamTable, cell18SharedFieldReadsFromBothRows) {
    // Slots 52 and 53 describe the same field with different options. For 0x20 slot 52 has an
    // option and slot 53 has none; for 0x48 it is the other way round.
    expect_readings(0x18, 0x20,
                    {{47, true, true, "ST/SP CODABAR not TX"},
                     {48, true, true, "CLSI not TX"},
                     {49, true, true, "CD. CODABAR not calculated"},
                     {50, true, false, "CD. CODABAR not TX"},
                     {51, true, true, "Concatenation not active"},
                     {52, true, false, "ABC active"},
                     {53, false, false, ""},
                     {54, true, true, "Concatenation not requested"}});
    // The rows of this cell start at slot 47, so index 5 is slot 52 and index 6 is slot 53.
    const auto at40 = readings(0x18, 0x48);
    EXPECT_FALSE(at40[5].reading.has_setting);  // slot 52 has no 0x40
    EXPECT_EQ(at40[6].reading.label, QStringLiteral("Same start stop active"));
    EXPECT_FALSE(at40[6].reading.is_default);
    const auto at00 = readings(0x18, 0x08);
    EXPECT_TRUE(at00[5].reading.is_default);
    EXPECT_TRUE(at00[6].reading.is_default);
}

TEST(ParamTable, cell13DefaultsAndSpeed) {
    for (const auto& [slot, r] : readings(0x13, 0x4A)) {
        EXPECT_TRUE(r.has_setting && r.is_default) << slot;
    }
    // The low three bits hold the speed: 0x4A gives 2, the default, and 0x48 gives 0. The bits
    // above are the same in both values, so the other four rows still read their defaults.
    const auto speed = readings(0x13, 0x48);
    ASSERT_EQ(speed.size(), 5u);
    EXPECT_EQ(speed[0].reading.label, QStringLiteral("38400 Baud"));
    EXPECT_EQ(speed[0].reading.field_value, 0x00);
    EXPECT_FALSE(speed[0].reading.is_default);
    for (std::size_t i = 1; i < speed.size(); ++i) EXPECT_TRUE(speed[i].reading.is_default);
}

TEST(ParamTable, byteRowsCompareWithTheirDefault) {
    // A byte row takes the whole cell as its value and shows its own label. A value off the
    // default still counts as a setting.
    expect_readings(0x12, 0x06, {{18, true, true, "End msg ctrl code"}});
    expect_readings(0x31, 0x05, {{125, true, false, "Inter-Track character"}});
}

TEST(ParamTable, lateSlotsAddRowsInSlotOrder) {
    // 0x13 is 0x10 for CR->CRLF plus 3 for the retries. Slot 169 comes last although its address
    // lies far below that of many earlier slots.
    const auto rows = readings(0x2C, 0x13);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].slot, 110);
    EXPECT_EQ(rows[1].reading.label, QStringLiteral("3 NAK Timeout Retries"));
    EXPECT_EQ(rows[2].reading.label, QStringLiteral("CR->CRLF enabled"));
}

// The defaults the rows give are the factory configuration a file of this
// program holds, written out independently in the test support.
TEST(ParamTable, defaultConfigurationIsTheFactoryFile) {
    std::vector<int> file_cells;
    // One decimal cell value per line. Blank lines are skipped because toInt() would turn the
    // empty piece after a final line break into an extra 0.
    for (const QByteArray& line : test::default_file_with({}).split('\n'))
        if (!line.trimmed().isEmpty()) file_cells.push_back(line.trimmed().toInt());
    EXPECT_EQ(default_configuration(), file_cells);
}

}  // namespace
}  // namespace quayline
