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
};

// Are all the cells that hold the setting in use?
inline bool held_within(const SettingWords& setting, int cfg_size) {
    for (const CellBits& b : setting.held_in)
        if (b.address >= cfg_size) return false;
    return true;
}

inline QString on_off(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

}  // namespace quayline
