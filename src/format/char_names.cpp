/*
 * Turns the codes of the base's characters and keys into display names, and converts between codes
 * and list positions. The full list is put together from the two tables here plus SPACE and the
 * printable characters, and the two NONE lists are copies made from it. Code 127 has no name, so
 * from there on position and code differ by one, and the two conversion functions carry that rule
 * for everyone else. Each list is a function-local static, built at its first call and handed out
 * by reference afterwards.
 */
#include "format/char_names.h"

#include <array>

#include "core/config_image.h"

namespace quayline {

namespace {

constexpr std::array<const char*, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// Codes 0x80..0xAF. "Esc" sits between PF7 and PF8 and PF13..PF20 have no
// code: the base's own numbering.
constexpr std::array<const char*, 48> kKeyNames = {
    "Right Arrow", "Left Arrow", "Up Arrow",    "Down Arrow",   // 0x80
    "Home",        "End",        "Enter",       "Send",         // 0x84
    "Backspace",   "Tab",        "Line Feed",   "Clear",        // 0x88
    "Del",         "Return",     "Field +",     "Field -",      // 0x8C
    "Field Exit",  "Dup",        "Reset",       "Back Tab",     // 0x90
    "PF1",         "PF2",        "PF3",         "PF4",          // 0x94
    "PF5",         "PF6",        "PF7",         "Esc",          // 0x98
    "PF8",         "PF9",        "PF10",        "PF11",         // 0x9C
    "PF12",        "Alt Gr",     "Left Win",    "Right Ctrl",   // 0xA0
    "Right Win",   "Right menu", "Alt",         "Shift",        // 0xA4
    "Ctrl",        "PF21",       "PF22",        "PF23",         // 0xA8
    "PF24",        "Press Alt",  "Press Shift", "Press Ctrl"};  // 0xAC
// 48 names starting at 0x80 end at 0x80 + 47 = 175, so the table's size and kLastCharCode can only
// change together.
static_assert(0x80 + kKeyNames.size() - 1 == kLastCharCode);

// The order makes the positions: control names at 0..31, SPACE at 32, "!" to "~" at 33..126 and
// the key names from 127 on, 175 entries in all.
QStringList build_char_names() {
    QStringList out;
    for (const char* name : kControlNames) out << QLatin1String(name);
    out << QStringLiteral("SPACE");
    for (int c = 0x21; c <= 0x7E; ++c) out << QString(QChar(c));
    for (const char* name : kKeyNames) out << QLatin1String(name);
    return out;
}

}  // namespace

// Index 126 gives code 126, index 127 gives code 128. The index is not range-checked, so a combo
// box's -1 must be caught before the call.
int char_code_of_index(int index) { return index >= 127 ? index + 1 : index; }

std::optional<int> char_index_of_code(int code) {
    if (code < 0 || code == 127 || code > kLastCharCode) return std::nullopt;
    return code > 127 ? code - 1 : code;
}

const QStringList& char_name_list() {
    static const QStringList names = build_char_names();
    return names;
}

const QStringList& old_char_name_list() {
    static const QStringList names = [] {
        // Stopping after entry 126 keeps index and code equal, so a pick from this list can be
        // stored without conversion.
        QStringList out = char_name_list().mid(0, 127);
        out[0] = QStringLiteral("NONE");
        return out;
    }();
    return names;
}

const QStringList& new_char_name_list() {
    static const QStringList names = [] {
        QStringList out = char_name_list();
        out[0] = QStringLiteral("NONE");
        return out;
    }();
    return names;
}

const QStringList& scancode_name_list() {
    static const QStringList names = [] {
        QStringList out;
        for (int s = 0; s < 256; ++s) out << hex2(s) + QStringLiteral(" Hex");
        return out;
    }();
    return names;
}

const QStringList& min_length_name_list() {
    static const QStringList names = [] {
        QStringList out{QStringLiteral("NO LENGTH")};
        for (int n = 1; n <= 63; ++n) out << QString::number(n);
        return out;
    }();
    return names;
}

QString char_name(int code) {
    if (const auto index = char_index_of_code(code)) return char_name_list().at(*index);
    return QStringLiteral("Code %1").arg(code);
}

}  // namespace quayline
