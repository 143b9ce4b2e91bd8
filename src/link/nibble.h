#pragma once

#include <QByteArray>
#include <cstdint>

namespace quayline::nibble {

// Characters with a fixed role on the line.
constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr char kDc1 = 0x11;
constexpr char kDc3 = 0x13;

// Save stream markers, sent where an address would go.
constexpr int kAbortMarker = 254;
constexpr int kEndMarker = 255;

// A byte as two characters, high four bits first, each in the low four bits.
inline QByteArray pair(int byte) {
    QByteArray out(2, '\0');
    out[0] = static_cast<char>((byte >> 4) & 0x0F);
    out[1] = static_cast<char>(byte & 0x0F);
    return out;
}

// Only the low four bits of each character count.
inline int decode(char first, char second) {
    return (static_cast<std::uint8_t>(first) & 0x0F) * 16 +
           (static_cast<std::uint8_t>(second) & 0x0F);
}

// A character with high bits set cannot be part of a pair: it ends a cell stream.
inline bool is_stream_end(char c) { return (static_cast<std::uint8_t>(c) & 0xF0) != 0; }

}  // namespace quayline::nibble
