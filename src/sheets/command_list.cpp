#include "sheets/command_list.h"

#include <algorithm>
#include <initializer_list>

#include "core/memory_map.h"
#include "core/param_table.h"

namespace quayline {

namespace {

using namespace cells;

// In master mode the sheet leaves out the byte write of this many slaves into
// the inter-track cell, which holds the number of slaves there.
constexpr int kRs485SlavesLeftOut = 5;

// The digits QString::number gives, appended.
void append_decimal(QString& out, int n) {
    if (n < 0) out += QLatin1Char('-');
    char digits[10];
    int count = 0;
    for (auto v = static_cast<unsigned>(n < 0 ? -static_cast<long long>(n) : n);
         v != 0 || count == 0; v /= 10)
        digits[count++] = static_cast<char>('0' + v % 10);
    while (count > 0) out += QLatin1Char(digits[--count]);
}

// "K,n1,n2,...,label|", made in one piece: a whole image makes hundreds.
QString command_text(char kind, std::initializer_list<int> numbers, const QString& label) {
    QString out;
    out.reserve(2 + 4 * static_cast<qsizetype>(numbers.size()) + label.size() + 1);
    out += QLatin1Char(kind);
    for (const int n : numbers) {
        out += QLatin1Char(',');
        append_decimal(out, n);
    }
    out += QLatin1Char(',');
    out += label;
    out += QLatin1Char('|');
    return out;
}

QString byte_write(int address, int value, const QString& label) {
    return command_text('4', {address, value, 1}, label);
}

// Label of a mask function code, or an empty text for a data byte. Codes 0
// and 128 depend on the cell two places on; in the last two cells, where
// there is none, they keep the label that holds without a delete or delay
// marker there.
QString function_label(const ConfigImage& image, int address, int v) {
    const bool has_next = address + 2 < kCellCount;
    const int next = has_next ? image.value(address + 2) : -1;
    switch (v) {
        case 0:
            return next == 0 ? QStringLiteral("Delete a char") : QStringLiteral("Move and Replace");
        case 8:
            return QStringLiteral("Swap chars.");
        case 16:
            return QStringLiteral("Delete a Block");
        case 32:
            return QStringLiteral("Move and Insert");
        case 64:
            return QStringLiteral("Copy and Replace");
        case 96:
            return QStringLiteral("Copy and Insert");
        case 128:
            return next == kMaskDelayMarker ? QStringLiteral("Insert a Dely")
                                            : QStringLiteral("Insert a char");
        default:
            return {};
    }
}

// The state of the walk through the mask area.
struct MaskWalk {
    int ends = 0;        // end-of-mask bytes seen, less one
    int data_bytes = 0;  // 1 after the first data byte of a function
    bool in_function = false;
};

// Adds the command of one mask cell; false when the walk, and the list, end here.
bool walk_mask_cell(const ConfigImage& image, int a, int v, MaskWalk& w, QStringList& out) {
    if (v == kEndOfMask) {
        if (a == kMaskAreaFirst) {
            bool all_empty = image.value(kMaskAreaFirst + kMaskCount) == kEndOfMasks;
            for (int m = 0; m < kMaskCount; ++m)
                all_empty = all_empty && image.value(kMaskAreaFirst + m) == kEndOfMask;
            if (all_empty) return false;
        }
        out << byte_write(a, v, QStringLiteral("End Mask %1").arg(w.ends + 1));
        if (w.ends == kMaskCount - 1) return false;
        ++w.ends;
        return true;
    }
    if (v == kEndOfMasks) return false;

    if (!w.in_function) {
        if (const QString label = function_label(image, a, v); !label.isEmpty()) {
            out << byte_write(a, v, label);
            w.in_function = true;
            return true;
        }
    }
    if (w.data_bytes == 1) {
        out << byte_write(a, v, QStringLiteral("Mask data 2"));
        w.data_bytes = 0;
        w.in_function = false;
    } else {
        out << byte_write(a, v, QStringLiteral("Mask data 1"));
        w.data_bytes = 1;
    }
    return true;
}

}  // namespace

QStringList build_command_list(const ConfigImage& image, int cfg_size) {
    QStringList out{kReturnToDefaultCommand};
    out.reserve(1 + std::clamp(cfg_size, 0, kCellCount));  // about a command a cell
    MaskWalk walk;

    for (int a = 0; a < cfg_size && a < kCellCount; ++a) {
        int v = image.value(a);
        if (a == kEndMessageKeyboard) v &= kSevenBits;  // bit 7 there is not programmed by barcode
        for (int n = 0; n < kSubstitutionCount; ++n) {
            if (a == substitution_old_cell(n) && (v & kScancodeFlag)) {
                out << command_text('1', {a, kSevenBits, kScancodeFlag},
                                    QStringLiteral("Char/Scancode Subs.%1").arg(n + 1));
                v &= kSevenBits;
            }
        }
        if (a >= kMaskAreaFirst && a <= kMaskAreaLast && !walk_mask_cell(image, a, v, walk, out))
            return out;

        // The cell's rows in slot order.
        for (const ParamRow& row : param_rows_at(a)) {
            const ParamReading r = row.read(v);
            if (row.kind == kKindBitField && r.has_setting && !r.is_default)
                out << command_text('1', {a, row.mask, r.field_value}, r.label);
            else if (row.kind == kKindByte && !r.is_default)
                out << byte_write(a, v, r.label);
        }
    }
    return out;
}

void build_command_list(AppState& state) {
    state.printed_commands = build_command_list(state.cfg_image, state.cfg_size);
}

Rs485PrintOptions rs485_print_options(const ConfigImage& image) {
    const int cell = image.value(kRs485Options);
    return {(cell & kRs485Master) != 0, (cell & kRs485SendId) != 0};
}

void apply_sheet_options(QStringList& list, bool just_modify, const Rs485PrintOptions& rs485) {
    if (just_modify && !list.isEmpty()) list.removeFirst();
    list.prepend(kConfigureBaseCommand);
    list.append(kEndConfigureBaseCommand);
    if (!rs485.master) return;

    const QString slaves_write =
        QStringLiteral("4,%1,%2,1").arg(kInterTrack).arg(kRs485SlavesLeftOut);
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].startsWith(slaves_write)) {
            list.removeAt(i);
            break;
        }
    }
    const QString send_id = QStringLiteral("1,%1,%2,").arg(kRs485Options).arg(0xFF - kRs485SendId);
    list.append(rs485.send_id ? send_id + QStringLiteral("%1,SEND ID|").arg(kRs485SendId)
                              : send_id + QStringLiteral("0,NOT SEND ID|"));
    list.prepend(kRs485EnterExitCommand);
    list.append(kRs485EnterExitCommand);
}

}  // namespace quayline
