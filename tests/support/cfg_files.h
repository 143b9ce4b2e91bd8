#pragma once

#include <QByteArray>
#include <algorithm>
#include <map>

namespace quayline::test {

// The bytes of a configuration file as this program writes it: the default
// cells (97, written out here rather than taken from the code under test),
// with `changes` applied (an address past the end adds cells, 0 between),
// then `tail` (the sections).
inline QByteArray default_file_with(const std::map<int, int>& changes,
                                    const QByteArray& tail = {}) {
    // clang-format off
    static const int kDefaults[97] = {
        1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0x4A, 0x0D, 0xC1, 0x01, 0x10,
        0x08, 0x2A, 0x02, 0, 0, 0, 0x46, 0, 0, 0, 0x02, 0, 0, 0, 0, 0xFF, 0x60, 0x01, 0, 0,
        0, 0, 0x02, 0, 0x08, 0x0D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFE, 0xFE, 0xFE,
        0xFE, 0xFF};
    // clang-format on
    int size = 97;
    if (!changes.empty()) size = std::max(size, changes.rbegin()->first + 1);
    QByteArray out;
    for (int a = 0; a < size; ++a) {
        const auto it = changes.find(a);
        const int value = it != changes.end() ? it->second : a < 97 ? kDefaults[a] : 0;
        out += ' ' + QByteArray::number(value) + " \r\n";
    }
    return out + tail;
}

}  // namespace quayline::test
