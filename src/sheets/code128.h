#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quayline {

// Code 128 as the programming sheets use it: always code set B, no set
// switching, one check character. The encoder is pure: text in, element
// widths out; drawing is a separate step.

constexpr int kCode128StartB = 104;
constexpr int kCode128CheckModulus = 103;
constexpr int kCode128SymbolModules = 11;  // every symbol character
constexpr int kCode128StopModules = 13;

struct Code128Symbol {
    std::vector<int> values;           // Start B, the data characters, the check character
    std::vector<std::uint8_t> widths;  // every element, bars and spaces alternating, stop included
};

// The character values of code set B: a character stands for its code - 32.
// std::nullopt for characters outside 32..126.
std::optional<int> code_set_b_value(QChar c);

// (104 + sum of position * value) mod 103 over the data characters; -1 when a
// character has no code set B value.
int code128_check_value(QStringView text);

// Whether encode_code128 takes `text`: not empty, every character in 32..126.
bool is_code128_encodable(QStringView text);

// std::nullopt for an empty text or a character outside 32..126; a symbol's
// values are the start, one for each character and the check.
std::optional<Code128Symbol> encode_code128(const QString& text);

// The six element widths of a symbol value (0..105) and the stop's seven.
const char* code128_pattern(int value);
const char* code128_stop_pattern();

}  // namespace quayline
