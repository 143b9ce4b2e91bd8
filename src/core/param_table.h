#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/memory_map.h"

namespace quayline {

// The base's parameters as text rows: "AA|KK|..." with AA the cell address and
// KK the kind (01 bit field, 04 whole byte); other rows are placeholders.
constexpr int kParamSlots = 170;
using ParamTable = std::array<QString, kParamSlots>;

ParamTable build_param_table();

// What one row says about a cell value.
struct ParamReading {
    int slot = -1;
    int kind = 0;  // cells::kKindBitField or cells::kKindByte
    int address = 0;
    int mask = 0;              // kind 1: AND mask; the field is its clear bits
    int default_value = 0;     // kind 4
    int field_value = 0;       // kind 1: value AND (255 - mask); kind 4: the value
    bool has_setting = false;  // kind 1: an item of the row matched the field
    bool is_default = false;
    QString label;  // the matched item's label, or the byte's label
};

// The base's factory configuration as the table gives it: every parameter at
// its default, then the five empty mask lists (97 cells).
constexpr int kDefaultCfgSize = cells::kDefaultCfgSize;
std::vector<int> default_configuration();

// Two hexadecimal digits at `pos` (0-based): a first character that is not a
// digit makes the value 0, a second that is not counts as 0.
int read_hex_field(const QString& row, int pos);

// std::nullopt when the row does not describe `address` (placeholders never do).
std::optional<ParamReading> read_param_row(const QString& row, int address, int value);
// Every row describing `address`, in slot order.
std::vector<ParamReading> read_param_table(const ParamTable& table, int address, int value);

// A row's label in Quayline's own words (info, diff, the PDF's captions): a
// bit the dialogs offer under another name is given both names ("CODE11
// active (Add Mobil ID as preamble)"). Sheets keep the table's captions.
QString label_in_words(const QString& label);
// A whole byte's value as Quayline's words show it: lengths decimal
// ("Mask Length 1" 6), every other byte in hexadecimal ("0x06").
QString byte_value_in_words(const QString& label, int value);

}  // namespace quayline
