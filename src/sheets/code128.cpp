/*
 * Turns a text into the element widths of a Code 128 symbol, with a table of patterns that is
 * checked while compiling. encode_code128 first has code128_check_value walk the text, which both
 * rejects characters outside the set and gives the check value. It then lists the symbol values
 * and expands each through the table, with the stop pattern last. Nothing here keeps state between
 * calls.
 */
#include "sheets/code128.h"

namespace quayline {

namespace {

// The symbol-character patterns of ISO/IEC 15417, indexed by value: element
// widths in modules, bar first. 103..105 are Start A, B and C.
// clang-format off
constexpr std::array<const char*, 106> kPatterns = {
    // 0
    "212222", "222122", "222221", "121223", "121322",
    // 5
    "131222", "122213", "122312", "132212", "221213",
    // 10
    "221312", "231212", "112232", "122132", "122231",
    // 15
    "113222", "123122", "123221", "223211", "221132",
    // 20
    "221231", "213212", "223112", "312131", "311222",
    // 25
    "321122", "321221", "312212", "322112", "322211",
    // 30
    "212123", "212321", "232121", "111323", "131123",
    // 35
    "131321", "112313", "132113", "132311", "211313",
    // 40
    "231113", "231311", "112133", "112331", "132131",
    // 45
    "113123", "113321", "133121", "313121", "211331",
    // 50
    "231131", "213113", "213311", "213131", "311123",
    // 55
    "311321", "331121", "312113", "312311", "332111",
    // 60
    "314111", "221411", "431111", "111224", "111422",
    // 65
    "121124", "121421", "141122", "141221", "112214",
    // 70
    "112412", "122114", "122411", "142112", "142211",
    // 75
    "241211", "221114", "413111", "241112", "134111",
    // 80
    "111242", "121142", "121241", "114212", "124112",
    // 85
    "124211", "411212", "421112", "421211", "212141",
    // 90
    "214121", "412121", "111143", "111341", "131141",
    // 95
    "114113", "114311", "411113", "411311", "113141",
    // 100
    "114131", "311141", "411131", "211412", "211214",
    // 105
    "211232",
};
// clang-format on
constexpr const char* kStop = "2331112";

constexpr int length(const char* p) {
    int n = 0;
    while (p[n] != '\0') ++n;
    return n;
}

constexpr int modules(const char* p) {
    int sum = 0;
    for (int i = 0; p[i] != '\0'; ++i) sum += p[i] - '0';
    return sum;
}

// Bars of a symbol character cover an even number of modules: a cheap guard
// against a mistyped digit.
constexpr int bar_modules(const char* p) { return (p[0] - '0') + (p[2] - '0') + (p[4] - '0'); }

// Stops at the first difference or at the shared terminator, so it never reads past the shorter
// text.
constexpr bool same(const char* a, const char* b) {
    for (int i = 0;; ++i) {
        if (a[i] != b[i]) return false;
        if (a[i] == '\0') return true;
    }
}

constexpr bool table_is_sound() {
    for (std::size_t v = 0; v < kPatterns.size(); ++v) {
        const char* p = kPatterns[v];
        // The length test must come first: bar_modules reads up to p[4] without looking for the
        // terminator. For "212222" the modules are 11 and the bars 2 + 2 + 2 = 6, which is even.
        if (length(p) != 6 || modules(p) != kCode128SymbolModules || bar_modules(p) % 2 != 0)
            return false;
        for (int i = 0; i < 6; ++i)
            if (p[i] < '1' || p[i] > '4') return false;
        // Comparing with the earlier patterns only still covers each pair once.
        for (std::size_t w = 0; w < v; ++w)
            if (same(kPatterns[w], p)) return false;
    }
    return length(kStop) == 7 && modules(kStop) == kCode128StopModules;
}
static_assert(table_is_sound(), "every pattern has six elements of 11 modules, all distinct");

}  // namespace

// A value outside 0..105 throws std::out_of_range; a negative one becomes a huge index and throws
// too.
const char* code128_pattern(int value) { return kPatterns.at(static_cast<std::size_t>(value)); }
const char* code128_stop_pattern() { return kStop; }

std::optional<int> code_set_b_value(QChar c) {
    const char16_t u = c.unicode();
    if (u < 32 || u > 126) return std::nullopt;
    return u - 32;
}

// Positions count from 1. For "A", value 33, the sum is (104 + 1 * 33) % 103 = 34. Reducing at
// each step gives the same remainder as reducing at the end and keeps the sum small. An empty text
// returns the bare start value 104, so callers test for emptiness themselves.
int code128_check_value(QStringView text) {
    int sum = kCode128StartB;
    for (int i = 0; i < text.size(); ++i) {
        const auto v = code_set_b_value(text[i]);
        if (!v) return -1;
        sum = (sum + (i + 1) * *v) % kCode128CheckModulus;
    }
    return sum;
}

bool is_code128_encodable(QStringView text) {
    return !text.isEmpty() && code128_check_value(text) >= 0;
}

std::optional<Code128Symbol> encode_code128(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const int check = code128_check_value(text);
    if (check < 0) return std::nullopt;

    Code128Symbol s;
    // Start, data and check characters of six elements each, then the stop.
    const auto characters = static_cast<std::size_t>(text.size()) + 2;
    s.values.reserve(characters);
    // "A" has the values 104, 33 and 34, so 6 * 3 + 7 = 25 widths.
    s.widths.reserve(6 * characters + 7);
    s.values.push_back(kCode128StartB);
    // The dereference relies on the check above: a result that is not negative means every
    // character has a value.
    for (QChar c : text) s.values.push_back(*code_set_b_value(c));
    s.values.push_back(check);
    for (int v : s.values)
        for (const char* p = code128_pattern(v); *p != '\0'; ++p) s.widths.push_back(*p - '0');
    // The stop adds widths but no entry in values, so the drawing code can take values.size() - 2
    // as the number of data characters. Six elements a character keep bars at even indexes, and
    // the stop's seventh element ends the symbol with a bar.
    for (const char* p = kStop; *p != '\0'; ++p) s.widths.push_back(*p - '0');
    return s;
}

}  // namespace quayline
