#pragma once

#include <QString>
#include <span>
#include <vector>

#include "core/memory_map.h"

namespace quayline {

// One choice of a bit field: the bits it puts in the field, and its caption.
struct ParamOption {
    int value = 0;
    QLatin1StringView caption;
};

// What one row says about a cell value.
struct ParamReading {
    int field_value = 0;       // bit field: value AND the field's bits; byte: the value
    bool has_setting = false;  // bit field: an option matched the field
    bool is_default = false;
    QString label;  // the matched option's caption, or the byte's label
};

// One parameter of the base: a whole cell with its default value, or the
// field of a cell's bits that `mask` clears, with the options it offers.
struct ParamRow {
    int slot = 0;  // its place in the table, the order every reader follows
    int kind = 0;  // cells::kKindBitField or cells::kKindByte
    int address = 0;
    int mask = 0;                          // bit field: AND mask; the field is its clear bits
    int default_value = 0;                 // byte: the value; bit field: the default option's bits
    QLatin1StringView label;               // byte: what the cell holds
    std::span<const ParamOption> options;  // bit field: in the table's order

    constexpr int field_bits() const { return kind == cells::kKindByte ? 0xFF : ~mask & 0xFF; }
    ParamReading read(int value) const;
};

// The base's parameters in slot order, read from the table's texts at
// compile time; the table's placeholders give no row.
std::span<const ParamRow> param_rows();
// The rows describing `address`, in slot order; none for a cell no row describes.
std::span<const ParamRow> param_rows_at(int address);

// The base's factory configuration as the table gives it: every parameter at
// its default, then the five empty mask lists (97 cells).
constexpr int kDefaultCfgSize = cells::kDefaultCfgSize;
std::vector<int> default_configuration();

// A row's label in Quayline's own words (info, diff, the PDF's captions): a
// bit the dialogs offer under another name is given both names ("CODE11
// active (Add Mobil ID as preamble)"). Sheets keep the table's captions.
QString label_in_words(const QString& label);
// A whole byte's value as Quayline's words show it: lengths decimal
// ("Mask Length 1" 6), every other byte in hexadecimal ("0x06").
QString byte_value_in_words(const QString& label, int value);

}  // namespace quayline
