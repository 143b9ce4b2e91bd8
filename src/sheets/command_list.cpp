#include "sheets/command_list.h"

#include "core/memory_map.h"
#include "core/param_table.h"

namespace quayline {

namespace {

using namespace cells;

// In master mode the sheet leaves out the byte write of this many slaves into
// the inter-track cell, which holds the number of slaves there.
constexpr int kRs485SlavesLeftOut = 5;

QString byte_write(int address, int value, const QString& label) {
    return QStringLiteral("4,%1,%2,1,%3|").arg(address).arg(value).arg(label);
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
    const ParamTable table = build_param_table();
    MaskWalk walk;

    for (int a = 0; a < cfg_size && a < kCellCount; ++a) {
        int v = image.value(a);
        if (a == kEndMessageKeyboard) v &= kSevenBits;  // bit 7 there is not programmed by barcode
        for (int n = 0; n < kSubstitutionCount; ++n) {
            if (a == substitution_old_cell(n) && (v & kScancodeFlag)) {
                out << QStringLiteral("1,%1,%2,%3,Char/Scancode Subs.%4|")
                           .arg(a)
                           .arg(kSevenBits)
                           .arg(kScancodeFlag)
                           .arg(n + 1);
                v &= kSevenBits;
            }
        }
        if (a >= kMaskAreaFirst && a <= kMaskAreaLast && !walk_mask_cell(image, a, v, walk, out))
            return out;

        for (const ParamReading& r : read_param_table(table, a, v)) {
            if (r.kind == kKindBitField && r.has_setting && !r.is_default)
                out << QStringLiteral("1,%1,%2,%3,%4|")
                           .arg(a)
                           .arg(r.mask)
                           .arg(r.field_value)
                           .arg(r.label);
            else if (r.kind == kKindByte && !r.is_default)
                out << byte_write(a, v, r.label);
        }
    }
    return out;
}

void build_command_list(AppState& state) {
    state.lst_bar_prt = build_command_list(state.cfg_image, state.cfg_size);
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
        if (list[i].left(slaves_write.size()) == slaves_write) {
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
