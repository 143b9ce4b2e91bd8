// Random customer, sheet name, date, page label and captions (UTF-8 or raw
// UTF-16 from the bytes, so broken sequences and lone surrogates too) through
// the sheet page's HTML, in memory (putting the page's files on the disk is
// left to the sheet writer's tests). The page is ISO-8859-1 text: every "&" must start a
// reference a browser reads, every numeric reference must name a Unicode
// scalar value (never a surrogate half), no input may bring a raw "<", "&" or
// '"' into the markup, and each text read back from the page is the text
// given. The customer's folder name and the sheet's folder path stay one
// name below the program folder, whatever the customer is called.
#include <QDir>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "sheets/html_sheet.h"
#include "sheets/sheet_pages.h"

namespace {

using namespace quayline;

// The named references the writer uses.
const char* const kNamed[] = {"&lt;", "&gt;", "&amp;", "&quot;", "&nbsp;"};

// The length of the reference at `at` and the character it stands for;
// traps on a reference a browser would not read as one character.
qsizetype reference_at(const QByteArray& page, qsizetype at, char32_t& ch) {
    for (const char* name : kNamed) {
        if (QByteArrayView(page).sliced(at).startsWith(name)) {
            const QByteArray n(name);
            ch = n == "&lt;"     ? U'<'
                 : n == "&gt;"   ? U'>'
                 : n == "&amp;"  ? U'&'
                 : n == "&quot;" ? U'"'
                                 : 0xA0;
            return n.size();
        }
    }
    FUZZ_CHECK(QByteArrayView(page).sliced(at).startsWith("&#"));
    qsizetype i = at + 2;
    char32_t v = 0;
    while (i < page.size() && page[i] >= '0' && page[i] <= '9' && v <= 0x10FFFF)
        v = v * 10 + static_cast<char32_t>(page[i++] - '0');
    FUZZ_CHECK(i > at + 2 && i < page.size() && page[i] == ';');
    FUZZ_CHECK(v > 0xFF && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF));
    ch = v;
    return i + 1 - at;
}

// The text of the page from `at` to the next "<", references read.
QString text_at(const QByteArray& page, qsizetype at) {
    QString out;
    while (at < page.size() && page[at] != '<') {
        FUZZ_CHECK(page[at] != '"' && page[at] != '>');
        if (page[at] == '&') {
            char32_t ch = 0;
            at += reference_at(page, at, ch);
            // Not QString::fromUcs4, which takes a U+FEFF as a byte order mark.
            if (QChar::requiresSurrogates(ch))
                out.append(QChar(QChar::highSurrogate(ch))).append(QChar(QChar::lowSurrogate(ch)));
            else
                out += QChar(static_cast<char16_t>(ch));
        } else {
            out += QChar(static_cast<unsigned char>(page[at++]));
        }
    }
    FUZZ_CHECK(at < page.size());
    return out;
}

// Where the text after `marker` starts, the `nth` time it appears.
qsizetype after(const QByteArray& page, const QByteArray& marker, int nth = 0, bool last = false) {
    qsizetype at = last ? page.lastIndexOf(marker) : -1;
    for (int i = 0; !last && i <= nth; ++i) at = page.indexOf(marker, at + 1);
    FUZZ_CHECK(at >= 0);
    return at + marker.size();
}

// A text given in the page comes back the same when it is sound UTF-16.
void check_field(const QString& given, const QString& read) {
    if (QStringView(given).isValidUtf16()) FUZZ_CHECK(read == given);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool utf16 = (data[0] & 1) != 0;
    const int shown = data[1];
    const char* rest = reinterpret_cast<const char*>(data + 2);
    const auto n = static_cast<qsizetype>(size - 2);
    const QString all =
        utf16 ? QString(reinterpret_cast<const QChar*>(rest), n / 2) : QString::fromUtf8(rest, n);
    // Fields are separated by U+0001; what is missing stays empty.
    QStringList fields = all.split(QChar(1));
    while (fields.size() < 4 + kSheetPositions) fields << QString();

    SheetPage page;
    page.customer = fields[0];
    page.sheet_name = fields[1];
    page.date = fields[2];
    page.page_label = fields[3];
    page.page_number = 1 + data[0] / 2;
    for (int p = 0; p < kSheetPositions; ++p) {
        page.positions[static_cast<std::size_t>(p)].shown = (shown >> p) & 1;
        page.positions[static_cast<std::size_t>(p)].caption = fields[4 + p];
    }
    const QByteArray html = html_sheet_bytes(page);

    // Every reference anywhere in the page is sound.
    for (qsizetype at = html.indexOf('&'); at >= 0; at = html.indexOf('&', at + 1)) {
        char32_t ch = 0;
        reference_at(html, at, ch);
    }
    check_field(page.customer, text_at(html, after(html, "</em><strong>")));
    check_field(page.sheet_name, text_at(html, after(html, "size=\"4\"><strong> ", 0)));
    check_field(page.date, text_at(html, after(html, "size=\"4\"><strong> ", 1)));
    check_field(page.page_label, text_at(html, after(html, "<p align=\"center\">", 0, true)));
    // Captions go down the left column and the right one, row by row.
    for (int r = 0; r < kSheetRows; ++r) {
        for (int side = 0; side < 2; ++side) {
            const SheetPosition& pos =
                page.positions[static_cast<std::size_t>(r + side * kSheetRows)];
            const QString read = text_at(html, after(html, "height=\"41\"><p>", 2 * r + side));
            check_field(pos.shown ? pos.caption : QString(), read);
        }
    }
    // The template's forty lines, with the rows repeated: inputs add no line.
    FUZZ_CHECK(html.endsWith("</body>\r\n</html>\r\n"));

    // The customer as one folder name right below the program folder,
    // whatever it holds: nothing that separates, climbs out or hides.
    const QString folder = customer_folder_name(page.customer);
    FUZZ_CHECK(!folder.isEmpty());
    FUZZ_CHECK(!folder.startsWith(QLatin1Char('.')) && !folder.endsWith(QLatin1Char('.')));
    FUZZ_CHECK(!folder.startsWith(QLatin1Char(' ')) && !folder.endsWith(QLatin1Char(' ')));
    for (const QChar c : folder)
        FUZZ_CHECK(c.unicode() >= 32 && !QStringLiteral("/\\:*?\"<>|").contains(c));
    if (page.customer.isEmpty()) FUZZ_CHECK(folder == QLatin1String("NoCustomer"));
    const QString program_folder = QStringLiteral("/quayline/program");
    const QString sheet = sheet_folder_path(program_folder, page.customer, page.page_number);
    FUZZ_CHECK(sheet == program_folder + QLatin1Char('/') + folder + QStringLiteral("/SHEET_") +
                            QString::number(page.page_number));
    FUZZ_CHECK(QDir::cleanPath(sheet) == sheet);
    return 0;
}
