/*
 * Converts the base station serial number between ten digits of text and five cells holding two
 * digits each; packing checks the text first, so writing needs no check of its own.
 */
#include "dialogs/serial_number.h"

#include <algorithm>

#include "core/memory_map.h"

namespace quayline {

// Ties the cell count to the digit count; the fixed arrays of 5 below depend on the same relation.
static_assert(cells::kSerialNumberCells * 2 == kSerialNumberDigits);

QString serial_number_text(const ConfigImage& image) {
    QString text;
    for (int i = 0; i < cells::kSerialNumberCells; ++i)
        text += hex2(image.value(cells::kSerialNumberFirst + i));
    return text;
}

Result<std::array<std::uint8_t, 5>> pack_serial_number(const QString& text) {
    // The length is tested first, which keeps the indexing below in range. The explicit 0 to 9
    // range matters because digitValue also accepts digits of other scripts.
    const bool digits =
        text.size() == kSerialNumberDigits && std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    if (!digits) return failure(kSerialNumberRefused, Failure::Kind::BadInput);
    std::array<std::uint8_t, 5> cells{};
    // For "1234567890" the first cell is 16 * 1 + 2 = 0x12 and the last is 0x90.
    for (int i = 0; i < 5; ++i)
        cells[i] =
            static_cast<std::uint8_t>(16 * text[2 * i].digitValue() + text[2 * i + 1].digitValue());
    return cells;
}

void write_serial_number(ConfigImage& image, const std::array<std::uint8_t, 5>& packed) {
    for (int i = 0; i < cells::kSerialNumberCells; ++i)
        image.set(cells::kSerialNumberFirst + i, packed[i]);
}

}  // namespace quayline
