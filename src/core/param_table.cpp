#include "core/param_table.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/config_image.h"
#include "core/memory_map.h"
#include "core/param_row_texts.h"

namespace quayline {

namespace {

using cells::kKindBitField;
using cells::kKindByte;

// Not a constant expression: reaching it while reading the texts stops the
// compilation at the text that does not read as the table's grammar says.
void malformed_row_text() {}

constexpr void require(bool holds) {
    if (!holds) malformed_row_text();
}

constexpr bool is_placeholder(std::string_view text) {
    return text.empty() || text.starts_with("00|RESERVED");
}

constexpr int hex_digit_value(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Reads a row text from the left.
class RowTextReader {
public:
    constexpr explicit RowTextReader(std::string_view text) : text_(text) {}

    constexpr bool at_end() const { return pos_ == text_.size(); }
    constexpr bool next_is(char c) const { return !at_end() && text_[pos_] == c; }
    constexpr void expect(char c) {
        require(next_is(c));
        ++pos_;
    }
    constexpr int hex_byte() {
        require(pos_ + 2 <= text_.size());
        const int high = hex_digit_value(text_[pos_]);
        const int low = hex_digit_value(text_[pos_ + 1]);
        require(high >= 0 && low >= 0);
        pos_ += 2;
        return high * 16 + low;
    }
    // A caption up to its closing "|", which is read with it.
    constexpr QLatin1StringView caption() {
        const std::size_t start = pos_;
        while (!at_end() && text_[pos_] != '|') {
            require(text_[pos_] != ';' && text_[pos_] != '*');
            ++pos_;
        }
        require(pos_ > start);
        const QLatin1StringView read(text_.data() + start, static_cast<qsizetype>(pos_ - start));
        expect('|');
        return read;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The most options a bit field offers (the speeds, the NAK retries).
constexpr int kMostOptions = 8;

// A row as read from its text, its options not yet placed in the table.
struct RowRead {
    ParamRow row;
    std::array<ParamOption, kMostOptions> options{};
    int option_count = 0;
};

constexpr RowRead read_row_text(int slot) {
    RowTextReader in(kParamRowTexts[slot]);
    RowRead out;
    ParamRow& row = out.row;
    row.slot = slot;
    row.address = in.hex_byte();
    in.expect('|');
    row.kind = in.hex_byte();
    in.expect('|');
    if (row.kind == kKindByte) {
        row.default_value = in.hex_byte();
        in.expect(';');
        row.label = in.caption();
    } else {
        require(row.kind == kKindBitField);
        row.mask = in.hex_byte();
        in.expect('|');
        int defaults = 0;
        while (!in.at_end()) {
            require(out.option_count < kMostOptions);
            ParamOption& option = out.options[out.option_count++];
            option.value = in.hex_byte();
            if (in.next_is('*')) {
                in.expect('*');
                row.default_value = option.value;
                ++defaults;
            }
            in.expect(';');
            option.caption = in.caption();
        }
        require(defaults == 1);
    }
    require(in.at_end());
    return out;
}

constexpr int count_rows() {
    int count = 0;
    for (const char* text : kParamRowTexts) count += is_placeholder(text) ? 0 : 1;
    return count;
}

constexpr int count_options() {
    int count = 0;
    for (int slot = 0; slot < kParamSlots; ++slot)
        if (!is_placeholder(kParamRowTexts[slot])) count += read_row_text(slot).option_count;
    return count;
}

// Every row's options, one row after the other in slot order.
constexpr auto kOptions = [] {
    std::array<ParamOption, count_options()> options{};
    int placed = 0;
    for (int slot = 0; slot < kParamSlots; ++slot) {
        if (is_placeholder(kParamRowTexts[slot])) continue;
        const RowRead read = read_row_text(slot);
        for (int i = 0; i < read.option_count; ++i) options[placed++] = read.options[i];
    }
    return options;
}();

constexpr auto kRows = [] {
    std::array<ParamRow, count_rows()> rows{};
    int placed = 0;
    std::size_t first_option = 0;
    for (int slot = 0; slot < kParamSlots; ++slot) {
        if (is_placeholder(kParamRowTexts[slot])) continue;
        const RowRead read = read_row_text(slot);
        const auto count = static_cast<std::size_t>(read.option_count);
        rows[placed] = read.row;
        rows[placed++].options =
            std::span<const ParamOption>(kOptions).subspan(first_option, count);
        first_option += count;
    }
    return rows;
}();

// The same rows ordered by address, in slot order within a cell, and where
// each cell's rows begin: a cell's rows are then found without a search.
constexpr auto kRowsByCell = [] {
    std::array<ParamRow, kRows.size()> rows{};
    int placed = 0;
    for (int address = 0; address < cells::kCellCount; ++address)
        for (const ParamRow& row : kRows)
            if (row.address == address) rows[placed++] = row;
    return rows;
}();

constexpr auto kFirstRowOfCell = [] {
    std::array<int, cells::kCellCount + 1> first{};
    for (int address = 0; address < cells::kCellCount; ++address)
        first[address + 1] = first[address] + static_cast<int>(std::ranges::count(
                                                  kRows, address, &ParamRow::address));
    return first;
}();

// Each option of a row can match its field: its bits lie within the field,
// and no other option of the row has the same bits.
constexpr bool options_fit_their_fields() {
    for (const ParamRow& row : kRows) {
        for (std::size_t i = 0; i < row.options.size(); ++i) {
            if ((row.options[i].value & ~row.field_bits()) != 0) return false;
            for (std::size_t j = 0; j < i; ++j)
                if (row.options[j].value == row.options[i].value) return false;
        }
    }
    return true;
}

// A cell is a whole byte or a set of bit fields, never both.
constexpr bool each_cell_has_one_kind() {
    for (const ParamRow& row : kRows)
        for (const ParamRow& other : kRows)
            if (other.address == row.address && other.kind != row.kind) return false;
    return true;
}

// A row describes `address`, and with one kind a cell, all its rows have `kind`.
constexpr bool rows_of_cell_have_kind(int address, int kind) {
    return std::ranges::any_of(
        kRows, [&](const ParamRow& row) { return row.address == address && row.kind == kind; });
}

// No row reaches into the mask area, whose cells the command list walks itself.
constexpr bool rows_stay_below_mask_area() {
    return std::ranges::none_of(
        kRows, [](const ParamRow& row) { return row.address >= cells::kMaskAreaFirst; });
}

static_assert(options_fit_their_fields());
static_assert(each_cell_has_one_kind());
static_assert(kFirstRowOfCell.back() == static_cast<int>(kRows.size()));

// The memory map and the table describe the same memory.
static_assert(rows_stay_below_mask_area());
static_assert(rows_of_cell_have_kind(cells::kTerminalNumber, cells::kKindByte));
static_assert(rows_of_cell_have_kind(cells::kKeyboardType, cells::kKindByte));
static_assert(rows_of_cell_have_kind(cells::kPreambleFirst, cells::kKindByte));
static_assert(rows_of_cell_have_kind(cells::kPostambleFirst + cells::kAmbleLength - 1,
                                     cells::kKindByte));
static_assert(rows_of_cell_have_kind(cells::kEndMessageKeyboard, cells::kKindByte));
static_assert(rows_of_cell_have_kind(cells::kRs232Line, cells::kKindBitField));
static_assert(rows_of_cell_have_kind(cells::kEndMessageRs232, cells::kKindByte));
static_assert(rows_of_cell_have_kind(cells::kSymbologies1, cells::kKindBitField));
static_assert(rows_of_cell_have_kind(cells::kAckOptions, cells::kKindBitField));
static_assert(rows_of_cell_have_kind(cells::kKeyboardOptions, cells::kKindBitField));
static_assert(rows_of_cell_have_kind(cells::mask_length_cell(0), cells::kKindByte));
static_assert(rows_of_cell_have_kind(cells::mask_type_cell(cells::kMaskCount - 1),
                                     cells::kKindByte));

}  // namespace

ParamReading ParamRow::read(int value) const {
    if (kind == kKindByte) return {value, true, value == default_value, QString(label)};
    ParamReading reading;
    reading.field_value = value & field_bits();
    for (const ParamOption& option : options) {
        if (option.value != reading.field_value) continue;
        reading.has_setting = true;
        reading.is_default = option.value == default_value;
        reading.label = option.caption;
        break;
    }
    return reading;
}

std::span<const ParamRow> param_rows() { return kRows; }

std::span<const ParamRow> param_rows_at(int address) {
    if (address < 0 || address >= cells::kCellCount) return {};
    const int first = kFirstRowOfCell[address];
    return std::span<const ParamRow>(kRowsByCell)
        .subspan(static_cast<std::size_t>(first),
                 static_cast<std::size_t>(kFirstRowOfCell[address + 1] - first));
}

std::vector<int> default_configuration() {
    std::vector<int> image(kDefaultCfgSize, 0);
    // A whole byte is its default; each bit field of a cell adds its default bits.
    for (const ParamRow& row : kRows)
        image[row.address] =
            row.kind == kKindByte ? row.default_value : image[row.address] | row.default_value;
    // Five empty mask lists, then the end of the area.
    for (int m = 0; m < cells::kMaskCount; ++m)
        image[cells::kMaskAreaFirst + m] = cells::kEndOfMask;
    image[cells::kMaskAreaFirst + cells::kMaskCount] = cells::kEndOfMasks;
    return image;
}

QString label_in_words(const QString& label) {
    // Bit 5 of cell 0x16: the data format dialog's "Add Mobil ID as preamble".
    if (label == QLatin1String("CODE11 active"))
        return label + QStringLiteral(" (Add Mobil ID as preamble)");
    return label;
}

QString byte_value_in_words(const QString& label, int value) {
    if (label.contains(QLatin1String("Length"), Qt::CaseInsensitive)) return QString::number(value);
    return hex_text(value);
}

}  // namespace quayline
