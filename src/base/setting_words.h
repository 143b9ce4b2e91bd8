#pragma once

#include <QString>
#include <vector>

namespace quayline {

// Bits of one cell: the field `mask` of `address`.
struct CellBits {
    int address;
    int mask;
};

// One setting as a technician reads it ("Handshake", "Ack/Nak"), with the
// bits that hold it, so that tools can tell where it lives and compare it.
struct SettingWords {
    QString label;
    QString value;
    std::vector<CellBits> held_in;
    // The cell means this setting here and not what its command is called
    // (an RS485 slave's identifier in the keyboard's end-of-message cell):
    // the label names the command on a sheet.
    bool renames_cell = false;
};

// Are all the cells that hold the setting in use?
inline bool held_within(const SettingWords& setting, int cfg_size) {
    for (const CellBits& b : setting.held_in)
        if (b.address >= cfg_size) return false;
    return true;
}

inline QString on_off(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

}  // namespace quayline
