// The differences between two configurations, parameter by parameter, in
// the words a technician reads in the dialogs.
#include "production/config_differences.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "base/printable_text.h"
#include "core/memory_map.h"
#include "core/param_table.h"
#include "sheets/command_words.h"

namespace quayline {

namespace {

using namespace cells;

// One parameter as diff shows and compares it. The list of a configuration
// has the same parameters in the same order whatever the cells hold, so two
// lists are compared entry by entry.
struct Parameter {
    int order = -1;  // its first address; -1 for the link settings
    QString where;   // "0x13", "0x13,0x15"; empty for the link settings
    QString label;
    QString value;        // in the words of info
    QString raw;          // the bits that hold it, so that no change hides behind equal words
    QString cell_values;  // those cells' values, shown when the words alone are equal
};

// "bit 7", "bits 0-2", or the mask for bits that are not one run.
QString bits_text(int bits) {
    const auto b = static_cast<unsigned>(bits);
    const int low = std::countr_zero(b);
    const int high = 31 - std::countl_zero(b);
    if (low == high) return QStringLiteral("bit %1").arg(low);
    if (std::has_single_bit((b >> low) + 1)) return QStringLiteral("bits %1-%2").arg(low).arg(high);
    return QStringLiteral("bits 0x%1").arg(hex2(bits));
}

QString where_text(const std::vector<CellBits>& held_in) {
    std::vector<int> addresses;
    for (const CellBits& b : held_in)
        if (std::find(addresses.begin(), addresses.end(), b.address) == addresses.end())
            addresses.push_back(b.address);
    const bool run = addresses.size() > 2 &&
                     addresses.back() - addresses.front() + 1 == static_cast<int>(addresses.size());
    if (run) return hex_text(addresses.front()) + QStringLiteral("..") + hex_text(addresses.back());
    QStringList parts;
    for (int a : addresses) parts << hex_text(a);
    return parts.join(QLatin1Char(','));
}

bool in_use(const AppState& state, int address) { return address < state.cfg_size; }

Parameter from_words(const AppState& state, const SettingWords& s) {
    Parameter p;
    p.order = s.held_in.front().address;
    p.where = where_text(s.held_in);
    p.label = s.label;
    const bool used = held_within(s, state.cfg_size);
    p.value = used ? s.value : QStringLiteral("not in use");
    QStringList raw, values;
    for (const CellBits& b : s.held_in) {
        raw << (used ? hex2(compared_value(b.address, state.cfg_image.value(b.address)) & b.mask)
                     : QString());
        values << hex_text(b.address) + QStringLiteral(" = ") +
                      (used ? hex_text(state.cfg_image.value(b.address)) : p.value);
    }
    p.raw = raw.join(QLatin1Char(' '));
    p.cell_values = values.join(QStringLiteral(", "));
    return p;
}

// Settings no dialog shows that a technician still names.
std::vector<SettingWords> other_settings(const ConfigImage& image) {
    const auto bit = [&image](int address, int mask) { return (image.value(address) & mask) != 0; };
    QString serial;
    std::vector<CellBits> serial_cells;
    for (int i = 0; i < kSerialNumberCells; ++i) {
        serial += hex2(image.value(kSerialNumberFirst + i));
        serial_cells.push_back({kSerialNumberFirst + i, 0xFF});
    }
    return {
        {QStringLiteral("RS485 send slave identifier"),
         on_off(bit(kRs485Options, kRs485SendId)),
         {{kRs485Options, kRs485SendId}}},
        {QStringLiteral("RS485 role"),
         bit(kRs485Options, kRs485Master) ? QStringLiteral("master") : QStringLiteral("slave"),
         {{kRs485Options, kRs485Master}}},
        {QStringLiteral("RS485 multipoint"),
         on_off(bit(kRs485Options, kRs485Multipoint)),
         {{kRs485Options, kRs485Multipoint}}},
        {QStringLiteral("Serial number"), serial, serial_cells},
    };
}

std::vector<Parameter> parameters(const AppState& state) {
    std::vector<Parameter> list;
    const LinkSettings& l = state.link_settings;
    const std::pair<const char*, QString> link[] = {
        {"cfg_size", QString::number(state.cfg_size)},
        {"port", QString::number(l.port)},
        {"speed", l.speed},
        {"parity", l.parity},
        {"data_bits", l.data_bits},
        {"stop_bits", l.stop_bits},
        {"terminator", QString::number(l.terminator)},
        {"link_via_keyboard", QString::number(static_cast<int>(state.link_kind))},
        {"rs485_mode", state.rs485_mode ? QStringLiteral("ON") : QStringLiteral("OFF")},
    };
    // Texts from the file are shown escaped; the whole text still tells them apart.
    for (const auto& [label, value] : link)
        list.push_back({-1, QString(), QLatin1String(label),
                        printable_excerpt(value.toLatin1(), 80), value, QString()});

    // The bits each address has described so far.
    std::array<int, kCellCount> covered{};
    std::vector<SettingWords> words = dialog_settings(state.cfg_image, state.rs485_mode);
    for (SettingWords& s : other_settings(state.cfg_image)) words.push_back(std::move(s));
    for (const SettingWords& s : words) {
        list.push_back(from_words(state, s));
        for (const CellBits& b : s.held_in) covered[b.address] |= b.mask;
    }

    // The parameter table's fields that no setting above covers. Rows of one
    // address and bits describe one field, met at its first row.
    for (const ParamRow& row : param_rows()) {
        const int address = row.address;
        const int bits = row.field_bits();
        const auto same_field = [bits](const ParamRow& r) { return r.field_bits() == bits; };
        const std::span<const ParamRow> rows_of_cell = param_rows_at(address);
        if (std::ranges::find_if(rows_of_cell, same_field)->slot != row.slot) continue;
        if ((covered[address] & bits) == bits) continue;
        const int value = state.cfg_image.value(address);
        Parameter p;
        p.order = address;
        p.where = hex_text(address);
        p.label = row.kind == kKindByte ? QString(row.label) : bits_text(bits);
        if (!in_use(state, address)) {
            p.value = QStringLiteral("not in use");
        } else if (row.kind == kKindByte) {
            p.value = byte_value_in_words(QString(row.label), value);
        } else {
            p.value = hex_text(value & bits) + QStringLiteral(" (no label)");
            for (const ParamRow& field_row : rows_of_cell) {
                if (!same_field(field_row)) continue;
                if (const ParamReading r = field_row.read(value); r.has_setting) {
                    p.value = label_in_words(r.label);
                    break;
                }
            }
        }
        p.raw = p.value;
        list.push_back(p);
        covered[address] |= bits;
    }

    // Whatever is left: the mask area, cells and bits of no parameter.
    for (int address = 0; address < kCellCount; ++address) {
        const int left = 0xFF & ~covered[address];
        if (left == 0) continue;
        Parameter p;
        p.order = address;
        p.where = hex_text(address);
        p.label = address >= kMaskAreaFirst ? QStringLiteral("mask functions")
                  : left == 0xFF            ? QStringLiteral("cell")
                                            : QStringLiteral("other ") + bits_text(left);
        p.value = in_use(state, address) ? hex_text(state.cfg_image.value(address) & left)
                                         : QStringLiteral("not in use");
        p.raw = p.value;
        list.push_back(p);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Parameter& a, const Parameter& b) { return a.order < b.order; });
    return list;
}

}  // namespace

int compared_value(int address, int value) {
    return address == cells::kEndMessageKeyboard ? value & cells::kSevenBits : value;
}

QStringList configuration_differences(const AppState& from, const AppState& to) {
    const std::vector<Parameter> left = parameters(from);
    const std::vector<Parameter> right = parameters(to);
    QStringList lines;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        const Parameter& p = left[i];
        const Parameter& q = right[i];
        if (p.value == q.value && p.raw == q.raw) continue;
        QString line = p.where.isEmpty() ? QString() : p.where + QLatin1Char(' ');
        line += p.label + QStringLiteral(": ");
        if (p.value == q.value)
            line += p.value + QStringLiteral(" (") + p.cell_values + QStringLiteral(") -> ") +
                    q.value + QStringLiteral(" (") + q.cell_values + QLatin1Char(')');
        else
            line += p.value + QStringLiteral(" -> ") + q.value;
        lines << line;
    }
    return lines;
}

}  // namespace quayline
