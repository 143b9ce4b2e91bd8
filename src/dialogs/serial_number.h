#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "base/result.h"
#include "core/config_image.h"

namespace quayline {

constexpr int kSerialNumberDigits = 10;
inline const QString kSerialNumberRefused =
    QStringLiteral("Sorry, Base Station serial number must be 10 digits.");

// The packed cells as text, two hexadecimal digits a cell, so a nibble above
// 9 shows as a letter.
QString serial_number_text(const ConfigImage& image);

// Ten decimal digits packed two a cell, the first digit in the high nibble of
// the first cell. Anything else is refused with kSerialNumberRefused.
Result<std::array<std::uint8_t, 5>> pack_serial_number(const QString& text);

void write_serial_number(ConfigImage& image, const std::array<std::uint8_t, 5>& cells);

}  // namespace quayline
