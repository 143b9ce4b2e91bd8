/*
 * Condenses catalogue entry lines into a word list: write_word_list reads the lines, passes the
 * entries among them through word_list_line and saves header and result in one go.
 */
#include "catalogue/terminal_word_list.h"

#include "catalogue/catalogue_files.h"
#include "catalogue/terminal_catalogue.h"
#include "core/whole_file.h"

namespace quayline {

QString word_list_line(const QString& entry_line) {
    QString out = entry_line;
    qsizetype third = -1;
    for (int i = 0; i < 3; ++i) {
        third = entry_line.indexOf(QLatin1Char(','), third + 1);
        if (third < 0) break;
    }
    // A line with fewer than three commas keeps its full text. "M1,12,3,AB/note" becomes
    // "M1,12,3,note"; without a "/", or with nothing behind it, the line ends at the third comma.
    if (third >= 0) {
        const qsizetype slash = entry_line.indexOf(QLatin1Char('/'), third + 1);
        out = entry_line.left(third + 1);
        if (slash >= 0 && slash < entry_line.size() - 1) out += entry_line.mid(slash + 1);
    }
    const qsizetype pws = out.indexOf(QLatin1String("POWER SUPPLY REQUIRED"));
    // 21 is the length of the phrase searched for, so the two must change together.
    if (pws >= 0) out.replace(pws, 21, QStringLiteral("PWSR"));
    return out;
}

Status write_word_list(const QString& catalogue_path, const QString& target) {
    auto lines = read_catalogue_lines(catalogue_path);
    if (!lines) return lines.failure();
    QByteArray bytes = catalogue_bytes(kWordListHeader) + "\r\n";
    for (const QString& line : *lines)
        if (is_entry_line(line)) bytes += catalogue_bytes(word_list_line(line)) + "\r\n";
    return save_whole_file(target, bytes);
}

}  // namespace quayline
