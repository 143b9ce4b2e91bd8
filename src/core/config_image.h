#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "core/memory_map.h"

namespace quayline {

// One copy of the base's configuration memory: 256 cells, each empty (never
// written since start) or holding a byte. An empty cell differs from every
// byte and equals another empty cell.
class ConfigImage {
public:
    ConfigImage() { cells_.fill(kEmpty); }

    bool is_empty(int address) const { return cells_.at(index(address)) == kEmpty; }
    std::optional<std::uint8_t> cell(int address) const;
    // An empty cell reads as 0: dialogs read cells by fixed address even when a
    // short file left some of them unwritten.
    int value(int address) const;
    void set(int address, int byte);
    void clear(int address) { cells_.at(index(address)) = kEmpty; }
    bool same_cell(const ConfigImage& other, int address) const {
        return cells_.at(index(address)) == other.cells_.at(index(address));
    }

    friend bool operator==(const ConfigImage&, const ConfigImage&) = default;

private:
    static constexpr std::int16_t kEmpty = -1;
    static std::size_t index(int address);
    std::array<std::int16_t, cells::kCellCount> cells_;
};

// A byte as two upper-case hexadecimal digits ("0A"). Larger numbers give
// more digits, which callers that validate such texts rely on.
QString hex2(int value);

// A cell's address or a byte as C writes it: "0x1A".
QString hex_text(int value);

}  // namespace quayline
