// Random "terminal.txt" files through the catalogue's parse, its search and
// the remark's date: no crash, no sanitizer report, one record for every
// entry line, each record splitting its line without losing a character, and
// dates, configuration numbers and search hits that stay inside their forms.
#include <QDate>
#include <cstddef>
#include <cstdint>

#include "catalogue/terminal_catalogue.h"
#include "fuzz_check.h"

namespace {

using namespace quayline;

}  // namespace

// In memory: the file reader is a bounded read and these same two steps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A search text first, ended by a zero byte; the rest is the file.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype zero = bytes.indexOf('\0');
    const QString needle = QString::fromLatin1(zero < 0 ? QByteArray() : bytes.left(zero));
    const QByteArray file = zero < 0 ? bytes : bytes.sliced(zero + 1);

    const QStringList lines = catalogue_lines(file);
    const TerminalCatalogue catalogue = catalogue_from_lines(lines);

    qsizetype k = 0;
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')));
        if (const QString date = last_updated_date(line); !date.isEmpty()) {
            FUZZ_CHECK(date.size() <= 10);
            const QString dated = printed_date_line(date);
            FUZZ_CHECK(dated.isEmpty() || dated.endsWith(date.mid(6, 4)));
        }
        // A renewed remark carries today's date where readers look for it.
        const QDate today(2024, 2, 29);
        const QString renewed = renew_date(line, today);
        FUZZ_CHECK(renewed.size() == 32 && renewed.endsWith(catalogue_date(today)));
        if (is_remark(renewed) && renewed.contains(kLastUpdatedMark))
            FUZZ_CHECK(last_updated_date(renewed) == catalogue_date(today));
        if (!is_entry_line(line)) continue;

        FUZZ_CHECK(k < catalogue.records.size());
        const TerminalRecord& r = catalogue.records[k++];
        FUZZ_CHECK(r == split_entry(line));
        for (const QString* field : {&r.name, &r.number, &r.cable})
            FUZZ_CHECK(!field->contains(QLatin1Char(',')));
        QString joined = r.name;
        for (const QString* field : {&r.number, &r.cable, &r.rest})
            if (joined.size() < line.size()) joined += QLatin1Char(',') + *field;
        FUZZ_CHECK(joined == line);

        // A number is its leading digits, or none when it opens with no digit.
        const QString number = r.number.trimmed();
        if (const std::optional<int> code = configuration_code(r.number))
            FUZZ_CHECK(*code >= 0 && *code <= 999999999 && number.front().isDigit());
        else
            FUZZ_CHECK(number.isEmpty() || !number.front().isDigit());
        const TerminalNotes notes = split_notes(r.rest);
        FUZZ_CHECK(notes.note_code.size() <= 2);
        FUZZ_CHECK(notes.tag == notes.tag.toUpper() && notes.text == notes.text.toUpper());
    }
    FUZZ_CHECK(k == catalogue.records.size());

    // Hits count entries only, in order, each holding the text.
    const QList<int> hits = matching_entries(lines, needle);
    QStringList entries;
    for (const QString& line : lines)
        if (is_entry_line(line)) entries << line;
    int last = -1;
    for (int hit : hits) {
        FUZZ_CHECK(hit > last && hit < entries.size() && entries[hit].contains(needle));
        last = hit;
    }
    return 0;
}
