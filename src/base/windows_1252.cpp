/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte to one code unit, with a single
 * table for 0x80..0x9F: decoding indexes it, encoding searches it. Decoding cannot fail, while
 * encoding gives up at the first character that has no byte.
 */
#include "base/windows_1252.h"

#include <array>

namespace quayline {

namespace {

// 0x80..0x9F; the undefined bytes keep their own number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> byte_of(char16_t c) {
    // Outside 0x80..0x9F byte and code unit are the same number. U+20AC is found at index 0 of the
    // table and becomes 0x80; U+0080 is in neither place and has no byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

}  // namespace

QString decode_windows_1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t{b});
    }
    return text;
}

std::optional<QByteArray> encode_windows_1252(QStringView text, QChar* refused) {
    // Written in place: a whole catalogue goes through here at each edit.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text) {
        const std::optional<char> byte = byte_of(c.unicode());
        if (!byte) {
            // For a character beyond U+FFFF this is its first surrogate half alone.
            if (refused) *refused = c;
            return std::nullopt;
        }
        *out++ = *byte;
    }
    return bytes;
}

}  // namespace quayline
