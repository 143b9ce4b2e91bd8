/*
 * Stores the configuration cells, keeping an empty cell distinct from one holding 0, and formats
 * numbers as hexadecimal text. cell() reports the difference, while value() reads empty as 0; each
 * access goes through index() for its range check.
 */
#include "core/config_image.h"

#include <stdexcept>

namespace quayline {

std::size_t ConfigImage::index(int address) {
    // Checked while still signed, as a negative address would turn into a huge index in the cast.
    if (address < 0 || address >= cells::kCellCount)
        throw std::out_of_range("configuration address outside 0..255");
    return static_cast<std::size_t>(address);
}

std::optional<std::uint8_t> ConfigImage::cell(int address) const {
    const auto v = cells_.at(index(address));
    if (v == kEmpty) return std::nullopt;
    return static_cast<std::uint8_t>(v);
}

int ConfigImage::value(int address) const {
    const auto v = cells_.at(index(address));
    return v == kEmpty ? 0 : v;
}

void ConfigImage::set(int address, int byte) {
    if (byte < 0 || byte > 255) throw std::out_of_range("cell value outside 0..255");
    cells_.at(index(address)) = static_cast<std::int16_t>(byte);
}

QString hex2(int value) {
    if (value < 0) return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    // The same digits made in one piece: a sheet asks for hundreds of them.
    char digits[8];
    int count = 0;
    // Digits come out lowest first and are reversed below. At least two are made: 10 gives "A",
    // then "0", hence "0A", while 300 gives "12C". A 32-bit value needs no more than the eight
    // places.
    for (unsigned v = static_cast<unsigned>(value); v != 0 || count < 2; v /= 16)
        digits[count++] = "0123456789ABCDEF"[v % 16];
    QString out(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) out[i] = QLatin1Char(digits[count - 1 - i]);
    return out;
}

QString hex_text(int value) { return QStringLiteral("0x") + hex2(value); }

}  // namespace quayline
