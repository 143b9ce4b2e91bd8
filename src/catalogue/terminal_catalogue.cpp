/*
 * Turns the text of the terminal catalogue into records and works on its single lines.
 * read_catalogue goes from file to bytes, lines and records, while read_catalogue_lines stops at
 * the lines, which still hold the remarks. The records and matching_entries leave out the same
 * lines, so an index from one fits the other when both come from the same lines.
 */
#include "catalogue/terminal_catalogue.h"

#include <QFileInfo>
#include <QLocale>

#include "base/windows_1252.h"
#include "core/bounded_file.h"

namespace quayline {

namespace {

// Characters 1..22 of a dated remark are kept; the date fills 23..32.
constexpr int kDatePosition = 22;
constexpr int kDateLength = 10;

}  // namespace

bool is_remark(const QString& line) { return line.contains(QLatin1String("rem")); }

bool is_entry_line(const QString& line) { return !line.isEmpty() && !is_remark(line); }

// Commas past the third go back into rest: "A,5,C,T/x,y" gives "T/x,y" there. value() returns an
// empty string for a part the line lacks.
TerminalRecord split_entry(const QString& line) {
    const QStringList parts = line.split(QLatin1Char(','));
    TerminalRecord r;
    r.name = parts.value(0);
    r.number = parts.value(1);
    r.cable = parts.value(2);
    if (parts.size() > 3) r.rest = parts.mid(3).join(QLatin1Char(','));
    return r;
}

TerminalNotes split_notes(const QString& rest) {
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    TerminalNotes n;
    n.tag = (slash < 0 ? rest : rest.left(slash)).toUpper();
    QString text = slash < 0 ? QString() : rest.mid(slash + 1);
    if (text.startsWith(QLatin1Char('*'))) {
        n.note_code = text.mid(1, 2);
        text = text.mid(3);
    }
    n.text = text.toUpper();
    return n;
}

QString last_updated_date(const QString& line) {
    if (!is_remark(line) || !line.contains(kLastUpdatedMark)) return {};
    // The date is taken by position, wherever the mark stands. A line too short gives an empty
    // string, which catalogue_from_lines passes over.
    return line.mid(kDatePosition, kDateLength);
}

QString catalogue_date(const QDate& date) { return date.toString(QStringLiteral("MM-dd-yyyy")); }

QString renew_date(const QString& remark, const QDate& today) {
    // A short remark is padded so that the date lands where readers look for it.
    return remark.left(kDatePosition).leftJustified(kDatePosition, QLatin1Char(' ')) +
           catalogue_date(today);
}

// At most nine digits are taken, which keeps toInt within the range of an int: "12A" gives 12.
std::optional<int> configuration_code(const QString& number) {
    const QString t = number.trimmed();
    qsizetype end = 0;
    while (end < t.size() && end < 9 && t[end].isDigit()) ++end;
    if (end == 0) return std::nullopt;
    return t.left(end).toInt();
}

QByteArray catalogue_bytes(const QString& line) {
    if (auto bytes = encode_windows_1252(line)) return *bytes;
    QByteArray bytes;
    // Encoding one character at a time limits the "?" to those that fail and keeps the rest of the
    // line.
    for (const QChar c : line)
        bytes += encode_windows_1252(QStringView(&c, 1)).value_or(QByteArray("?"));
    return bytes;
}

QStringList catalogue_lines(const QByteArray& bytes) {
    // Text in the ANSI code page, lines ended by CR LF (a bare LF is taken too).
    QStringList lines = decode_windows_1252(bytes).split(QLatin1Char('\n'));
    // A closing line end leaves one empty piece after the split; blank lines elsewhere stay.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

TerminalCatalogue catalogue_from_lines(const QStringList& lines) {
    TerminalCatalogue c;
    for (const QString& line : lines) {
        if (is_remark(line)) {
            // A later dated remark replaces the date of an earlier one.
            if (const QString date = last_updated_date(line); !date.isEmpty())
                c.last_updated = date;
        } else if (!line.isEmpty()) {
            c.records.append(split_entry(line));
        }
    }
    return c;
}

Result<QStringList> read_catalogue_lines(const QString& path) {
    // Checked before reading so that a missing file gets its own message.
    if (!QFileInfo::exists(path)) {
        Failure fail = failure(kCatalogueMissing);
        fail.path = path;
        return fail;
    }
    const Result<QByteArray> bytes = read_bounded_file(path, file_limits::kTerminalCatalogue);
    if (!bytes) return bytes.failure();
    return catalogue_lines(*bytes);
}

Result<TerminalCatalogue> read_catalogue(const QString& path) {
    auto lines = read_catalogue_lines(path);
    if (!lines) return lines.failure();
    return catalogue_from_lines(*lines);
}

QList<int> matching_entries(const QStringList& lines, const QString& text) {
    QList<int> found;
    int k = 0;
    for (const QString& line : lines) {
        if (!is_entry_line(line)) continue;
        if (line.contains(text)) found.append(k);
        // Entries that do not match are counted too, so k stays the position among the records.
        ++k;
    }
    return found;
}

QString printed_date_line(const QString& last_updated) {
    // Month from characters 1-2, year from 7-10; anything else is not a date.
    bool month_ok = false;
    // "05-12-2025" gives month 5 and year "2025", printed as "May 2025". The day is not looked at,
    // and the C locale keeps the month name English.
    const int month = last_updated.left(2).toInt(&month_ok);
    const QString year = last_updated.mid(6, 4);
    bool year_ok = false;
    year.toInt(&year_ok);
    if (!month_ok || month < 1 || month > 12 || !year_ok || year.size() != 4) return {};
    return QLocale::c().standaloneMonthName(month) + QLatin1Char(' ') + year;
}

}  // namespace quayline
