/*
 * Checks how the terminal catalogue's text is taken apart and how its date remark is handled. A
 * file is read into records and a LAST UPDATED date, and a record's last field is split further
 * into tag, note code and text. The date functions have to agree with each other: the date is
 * written at a fixed column and read back from the same one. The remaining tests cover searching
 * raw lines and reading a number from typed text.
 */
#include "catalogue/terminal_catalogue.h"

#include <gtest/gtest.h>

#include "support/temp_files.h"

namespace quayline {
namespace {

TEST(TerminalCatalogue, readsEntriesRemarksAndShortLines) {
    test::TempFiles files;
    const QString path = files.write(QStringLiteral("terminal.txt"),
                                     "rem --- LAST UPDATED: 03-21-2025\r\n"
                                     "IBM PC/AT,1,V-01,QRB100/\r\n"
                                     "Premier remote,2,V-02,QRB2/not an entry\r\n"
                                     "\r\n"
                                     "HP 700/60,18,V-12,QRB2/*01POWER SUPPLY, REQUIRED\r\n"
                                     "BROKEN,7\n"
                                     "NOCOMMA\r\n");
    const auto c = read_catalogue(path);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c->last_updated, QStringLiteral("03-21-2025"));
    // The line is split at its first three commas only, so the comma in the HP notes stays in the
    // last field. Fields a short line lacks become empty. "Premier remote" has all four fields but
    // is left out: "rem" inside a line, not just at its start, makes it a remark.
    const QList<TerminalRecord> expected = {
        {"IBM PC/AT", "1", "V-01", "QRB100/"},
        {"HP 700/60", "18", "V-12", "QRB2/*01POWER SUPPLY, REQUIRED"},
        {"BROKEN", "7", "", ""},
        {"NOCOMMA", "", "", ""},
    };
    EXPECT_EQ(c->records, expected);
}

TEST(TerminalCatalogue, missingFileIsAFailureNamingIt) {
    test::TempFiles files;
    const auto c = read_catalogue(files.path(QStringLiteral("terminal.txt")));
    ASSERT_FALSE(c.ok());
    EXPECT_EQ(c.reason(), QStringLiteral("'Terminal.txt' file not found !!"));
}

TEST(TerminalCatalogue, notesSplitIntoTagNoteCodeAndText) {
    // The tag ends at the first slash, so "QRB2/A/B" keeps "A/B" as its text. A star right after
    // that slash introduces a two-character code. Tag and text come back in upper case.
    const struct {
        const char* rest;
        const char* tag;
        const char* code;
        const char* text;
    } cases[] = {
        {"QRB100/*01power supply required", "QRB100", "01", "POWER SUPPLY REQUIRED"},
        {"qrb2/*02", "QRB2", "02", ""},
        {"QRB2/SET PC MODE", "QRB2", "", "SET PC MODE"},
        {"QRB2/A/B", "QRB2", "", "A/B"},
        {"QRB100", "QRB100", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const TerminalNotes n = split_notes(QString::fromLatin1(c.rest));
        EXPECT_EQ(n.tag, QLatin1String(c.tag)) << c.rest;
        EXPECT_EQ(n.note_code, QLatin1String(c.code)) << c.rest;
        EXPECT_EQ(n.text, QLatin1String(c.text)) << c.rest;
    }
}

TEST(TerminalCatalogue, dateRenewalKeepsTheFirst22Characters) {
    const QDate today(2026, 1, 7);
    EXPECT_EQ(renew_date(QStringLiteral("rem --- LAST UPDATED: 03-21-2025"), today),
              QStringLiteral("rem --- LAST UPDATED: 01-07-2026"));
    // A short remark is padded so the date is read back from its place.
    const QString padded = renew_date(QStringLiteral("rem LAST UPDATED: "), today);
    // The remark is 18 characters long, so four spaces are added to bring the date to column 22.
    EXPECT_EQ(padded, QStringLiteral("rem LAST UPDATED:     01-07-2026"));
    EXPECT_EQ(last_updated_date(padded), QStringLiteral("01-07-2026"));
}

TEST(TerminalCatalogue, printedDateLineNamesTheMonth) {
    EXPECT_EQ(printed_date_line(QStringLiteral("03-21-2025")), QStringLiteral("March 2025"));
    EXPECT_EQ(printed_date_line(QStringLiteral("12-01-1999")), QStringLiteral("December 1999"));
    // There is no month 13, so the result is empty, as it is for a catalogue without a date.
    EXPECT_EQ(printed_date_line(QStringLiteral("13-01-1999")), QString());
    EXPECT_EQ(printed_date_line(QString()), QString());
}

TEST(TerminalCatalogue, searchMatchesAnyPartOfAnEntryAndCountsEntriesOnly) {
    const QStringList lines = {
        QStringLiteral("rem 12 remark"),
        QStringLiteral("WYSE 60,12,V-07,QRB100/"),
        QStringLiteral("IBM 3151,3,V-03,QRB100/"),
        QStringLiteral("DEC VT220,8,V-12,QRB2/"),
        QString(),
        QStringLiteral("NCR 7052,24,V-02,QRB2/LOOP 12"),
    };
    // The indexes count entries, passing over the remark and the blank line, so they match
    // positions in the records list. "12" is found in a number (0), a cable (2) and the notes (3).
    EXPECT_EQ(matching_entries(lines, QStringLiteral("12")), (QList<int>{0, 2, 3}));
    EXPECT_EQ(matching_entries(lines, QStringLiteral("ZZZ")), QList<int>{});
}

TEST(TerminalCatalogue, configurationCodeReadsLeadingDigits) {
    EXPECT_EQ(configuration_code(QStringLiteral("12")), 12);
    EXPECT_EQ(configuration_code(QStringLiteral(" 7x")), 7);
    // A leading blank is skipped but a sign is not accepted, so "-5" and " +3" give no code at
    // all.
    for (const char* none : {"abc", "", "-5", "ONE", " +3"})
        EXPECT_EQ(configuration_code(QString::fromLatin1(none)), std::nullopt) << none;
}

}  // namespace
}  // namespace quayline
