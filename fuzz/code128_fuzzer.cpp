// Random texts through the Code 128 encoder and the picture drawn from it.
// Where the encoder accepts a text, the picture is read back as a scanner
// would: bars and spaces by their pixel runs, symbol characters by a table
// of their patterns, and the check character by its own sum; the text read
// must be the text given. What the encoder refuses must hold a character
// outside 32..126, or be empty.
#include <QHash>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "sheets/barcode_picture.h"
#include "sheets/code128.h"

namespace {

using namespace quayline;

// The symbol values by their six element widths, read from the published
// table once.
const QHash<QByteArray, int>& values_by_pattern() {
    static const QHash<QByteArray, int> table = [] {
        QHash<QByteArray, int> t;
        for (int v = 0; v <= 105; ++v) t.insert(QByteArray(code128_pattern(v)), v);
        return t;
    }();
    return table;
}

// The runs of one picture row, left to right, starting with the first bar;
// each run divided by the module width.
std::vector<int> element_widths(const MonoPicture& picture, int row, int module_width) {
    std::vector<int> runs;
    int x = 0;
    while (x < picture.width && !picture.at(x, row)) ++x;
    while (x < picture.width) {
        const bool black = picture.at(x, row);
        int run = 0;
        while (x < picture.width && picture.at(x, row) == black) {
            ++x;
            ++run;
        }
        if (!black && x == picture.width) break;  // the quiet zone on the right
        FUZZ_CHECK(run % module_width == 0);
        runs.push_back(run / module_width);
    }
    return runs;
}

// The data text a row of the picture carries; traps on anything a scanner
// would refuse.
QString read_row(const MonoPicture& picture, int row, int module_width) {
    const std::vector<int> widths = element_widths(picture, row, module_width);
    FUZZ_CHECK(widths.size() >= 6 * 3 + 7 && (widths.size() - 7) % 6 == 0);
    QByteArray stop;
    for (std::size_t i = widths.size() - 7; i < widths.size(); ++i) stop += char('0' + widths[i]);
    FUZZ_CHECK(stop == code128_stop_pattern());

    std::vector<int> values;
    for (std::size_t i = 0; i + 7 < widths.size(); i += 6) {
        QByteArray pattern;
        for (std::size_t k = i; k < i + 6; ++k) pattern += char('0' + widths[k]);
        const auto found = values_by_pattern().constFind(pattern);
        FUZZ_CHECK(found != values_by_pattern().constEnd());
        values.push_back(*found);
    }
    FUZZ_CHECK(values.front() == kCode128StartB);
    int sum = kCode128StartB;
    QString text;
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        FUZZ_CHECK(values[i] < 95);  // a data character of code set B
        sum = (sum + static_cast<int>(i) * values[i]) % kCode128CheckModulus;
        text += QChar(values[i] + 32);
    }
    FUZZ_CHECK(values.back() == sum);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte: the module width and whether the rest is UTF-16 or Latin-1.
    const int module_width = 1 + (data[0] & 3);
    const bool utf16 = (data[0] & 4) != 0;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const auto n = static_cast<qsizetype>(size - 1);
    const QString text =
        utf16 ? QString(reinterpret_cast<const QChar*>(rest), n / 2) : QString::fromLatin1(rest, n);

    bool codable = !text.isEmpty();
    for (QChar c : text) codable = codable && c.unicode() >= 32 && c.unicode() <= 126;

    const auto symbol = encode_code128(text);
    FUZZ_CHECK(symbol.has_value() == codable);
    FUZZ_CHECK((code128_check_value(text) >= 0) == (codable || text.isEmpty()));
    if (!symbol) return 0;

    const auto count = static_cast<std::size_t>(text.size());
    FUZZ_CHECK(symbol->values.size() == count + 2);
    FUZZ_CHECK(symbol->widths.size() == 6 * (count + 2) + 7);
    int modules = 0;
    for (std::uint8_t w : symbol->widths) {
        FUZZ_CHECK(w >= 1 && w <= 4);
        modules += w;
    }
    FUZZ_CHECK(modules ==
               kCode128SymbolModules * static_cast<int>(count + 2) + kCode128StopModules);

    // Long texts draw wide pictures; the reading above is the same for them.
    if (count > 64) return 0;
    const int bar_height = 1 + (data[0] >> 3) % 4;
    const MonoPicture picture = draw_code128(*symbol, module_width, bar_height);
    FUZZ_CHECK(picture.width == code128_picture_width(static_cast<int>(count), module_width));
    FUZZ_CHECK(picture.height == code128_picture_height(bar_height));
    // The bars run from the second row to the last but one: the top and
    // bottom rows of bars read the text, the rows around them are white, and
    // the first bar stands one module in.
    FUZZ_CHECK(read_row(picture, 1, module_width) == text);
    FUZZ_CHECK(read_row(picture, picture.height - 2, module_width) == text);
    for (int x = 0; x < picture.width; ++x)
        FUZZ_CHECK(!picture.at(x, 0) && !picture.at(x, picture.height - 1));
    for (int x = 0; x < module_width; ++x) FUZZ_CHECK(!picture.at(x, 1));
    FUZZ_CHECK(picture.at(module_width, 1));
    return 0;
}
