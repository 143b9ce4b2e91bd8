/*
 * Checks the editing of the catalogue file, from the fields of a new terminal to the bytes on
 * disk. compose_entry turns the fields into a line or refuses them. Adding and deleting then take
 * two steps: prepare looks at the catalogue and may return a question, and finish writes the file
 * with the date and the answer. Each successful edit made through the fixture is also checked
 * against the change it reports. The last tests make the write fail or put a link in its way and
 * look at what is left.
 */
#include "catalogue/terminal_edit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "catalogue/terminal_catalogue.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

// A fixed date lets whole files be compared byte for byte. Day 13 cannot be a month, so swapped
// day and month would show.
const QDate kToday(2026, 12, 13);
constexpr char kHeader[] = "rem --- LAST UPDATED: 03-21-2025\r\n";
constexpr char kRenewed[] = "rem --- LAST UPDATED: 12-13-2026\r\n";

// Each test gets a fresh fixture, and so its own temporary folder and an empty list of questions.
class TerminalEdit : public ::testing::Test {
protected:
    QString folder() const { return files.path(QString()); }
    // With an argument catalogue() writes the file, without one it reads it back. Both work on raw
    // bytes, so line ends and code page bytes are compared as they are.
    void catalogue(const QByteArray& bytes) { files.write(QStringLiteral("terminal.txt"), bytes); }
    QByteArray catalogue() const { return files.read(QStringLiteral("terminal.txt")); }
    // Adding and deleting as the window does: the question, if any, is kept
    // in `asked` and answered `yes`.
    Status add(const QString& entry, bool yes = false) {
        const auto edit = prepare_addition(folder(), entry);
        if (!edit) return edit.failure();
        if (edit->question) asked.push_back(*edit->question);
        // This has to be read before finish_addition, which replaces the file. It is dereferenced
        // only after a successful write, so a missing catalogue does no harm here.
        const auto before = read_catalogue(catalogue_path());
        Status written = finish_addition(*edit, kToday, yes);
        if (written) expect_change(*before, addition_change(*edit, kToday, yes));
        return written;
    }
    // The bool tells whether a line was left out. The test of `written` below asks whether the
    // edit succeeded, so the reported change is also checked when the answer was no.
    Result<bool> remove(const QString& name, bool yes = false) {
        const auto edit = prepare_deletion(folder(), name);
        if (!edit) return edit.failure();
        if (edit->question) asked.push_back(*edit->question);
        const auto before = read_catalogue(catalogue_path());
        Result<bool> written = finish_deletion(*edit, kToday, yes);
        if (written) expect_change(*before, deletion_change(*edit, kToday, yes));
        return written;
    }
    QString catalogue_path() const { return files.path(QStringLiteral("terminal.txt")); }
    // The change an edit reports turns what was read into what was written.
    void expect_change(const TerminalCatalogue& before, const EntryChange& change) const {
        QList<TerminalRecord> records = before.records;
        EXPECT_EQ(change.entries_read, records.size());
        // value() gives an empty record for an index past the end, so a wrong index fails the
        // comparison and does not crash.
        if (change.at_index) {
            EXPECT_EQ(records.value(change.index), *change.at_index);
        }
        // An index equal to the size appends, as for a name that sorts last. When none of the
        // three kinds applies, the list stays as read and the file must hold the same records.
        if (change.kind == EntryChange::Kind::Inserted) records.insert(change.index, change.record);
        if (change.kind == EntryChange::Kind::Replaced) records[change.index] = change.record;
        if (change.kind == EntryChange::Kind::Removed) records.removeAt(change.index);
        const auto after = read_catalogue(catalogue_path());
        // In a helper ASSERT_TRUE leaves only the helper; the test that called it goes on.
        ASSERT_TRUE(after);
        EXPECT_EQ(records, after->records);
        EXPECT_EQ(change.last_updated, after->last_updated);
    }

    test::TempFiles files;
    // Questions pile up over a test, so a loop that counts them has to clear the list first.
    std::vector<Confirmation> asked;
};

TEST_F(TerminalEdit, composeEntryFromThePanelFields) {
    NewTerminal t{
        QStringLiteral("abc term"),       QStringLiteral("12"), QStringLiteral("5"), true, false,
        QStringLiteral("*01power supply")};
    // The single digit 5 is padded to "05", and name and notes are put in upper case. v_cable
    // chooses between V- and K-, and qrb2 between QRB2 and QRB100.
    EXPECT_EQ(*compose_entry(t), QStringLiteral("ABC TERM,12,V-05,QRB100/*01POWER SUPPLY"));
    t.v_cable = false;
    t.qrb2 = true;
    t.cable_digits = QStringLiteral("27");
    t.notes.clear();
    EXPECT_EQ(*compose_entry(t), QStringLiteral("ABC TERM,12,K-27,QRB2/"));
}

TEST_F(TerminalEdit, composeEntryRefusesWhatTheCatalogueCannotHold) {
    // Each row breaks one rule. The long name has 26 letters and 7 digits, 33 characters, one
    // above the limit.
    const struct {
        const char *name, *number, *cable, *reason;
    } cases[] = {
        {"", "1", "1", "All fields must be completed !!"},
        {"A", "", "1", "All fields must be completed !!"},
        {"A", "1", "", "All fields must be completed !!"},
        {"A,B", "1", "1", "The terminal name cannot hold a comma."},
        {"A", "256", "1", "The configuration number must be between 0 and 255."},
        {"A", "999", "1", "The configuration number must be between 0 and 255."},
        {"A", "-5", "1", "The configuration number must be between 0 and 255."},
        {"A", "ONE", "1", "The configuration number must be between 0 and 255."},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", "1", "1",
         "The terminal name can hold at most 32 characters."},
    };
    for (const auto& c : cases) {
        const auto r = compose_entry({QString::fromLatin1(c.name), QString::fromLatin1(c.number),
                                      QString::fromLatin1(c.cable), true, false, QString()});
        ASSERT_FALSE(r.ok()) << c.name << " " << c.number;
        EXPECT_EQ(r.reason(), QLatin1String(c.reason));
    }
    // Characters the catalogue's code page lacks are named; what it holds,
    // the euro sign and Ÿ among them, is kept.
    const auto greek = compose_entry({QStringLiteral("café €uro ΩMEGA"), QStringLiteral("1"),
                                      QStringLiteral("1"), true, false, QString()});
    // é and € come before Ω and are passed over, so the message names the first character that
    // really does not fit.
    EXPECT_EQ(greek.reason(), QStringLiteral("The catalogue cannot hold the character \"Ω\"."));
    const auto notes = compose_entry({QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"),
                                      true, false, QString(81, QLatin1Char('n'))});
    EXPECT_EQ(notes.reason(), QStringLiteral("The notes can hold at most 80 characters."));
    const auto western = compose_entry({QStringLiteral("café €uro"), QStringLiteral("1"),
                                        QStringLiteral("1"), true, false, QStringLiteral("ÿ œ")});
    ASSERT_TRUE(western.ok());
    // The check has to hold for the upper-case text: ÿ becomes Ÿ and œ becomes Œ. Neither capital
    // is in Latin-1, but Windows-1252 has both.
    EXPECT_EQ(*western, QStringLiteral("CAFÉ €URO,1,V-01,QRB100/Ÿ Œ"));
    // The limits themselves are allowed: 32 characters of name, 80 of notes and, below, the number
    // 255.
    EXPECT_TRUE(compose_entry({QString(32, QLatin1Char('N')), QStringLiteral("1"),
                               QStringLiteral("1"), true, false, QString(80, QLatin1Char('n'))})
                    .ok());
    EXPECT_TRUE(compose_entry({QStringLiteral("A"), QStringLiteral("255"), QStringLiteral("1"),
                               true, false, QString()})
                    .ok());
}

TEST_F(TerminalEdit, addPlacesTheEntryByNameAndRenewsTheDate) {
    const QByteArray body = "AAA,1,V-01,QRB100/\r\nABD,2,V-02,QRB2/\r\n";
    // The three places an entry can go: between two names, after the last, and before the first.
    // "A" sorts before "AAA" because it is a prefix of it, yet it still goes below the date
    // remark.
    const struct {
        const char* entry;
        QByteArray expected;
    } cases[] = {
        {"ABC,3,V-05,QRB100/",
         QByteArray(kRenewed) + "AAA,1,V-01,QRB100/\r\nABC,3,V-05,QRB100/\r\nABD,2,V-02,QRB2/\r\n"},
        {"ZZZ,4,K-27,QRB2/*02NOTE", QByteArray(kRenewed) + body + "ZZZ,4,K-27,QRB2/*02NOTE\r\n"},
        {"A,5,V-01,QRB100/", QByteArray(kRenewed) + "A,5,V-01,QRB100/\r\n" + body},
    };
    for (const auto& c : cases) {
        catalogue(kHeader + body);
        ASSERT_TRUE(add(QString::fromLatin1(c.entry)).ok());
        EXPECT_EQ(catalogue(), c.expected) << c.entry;
        // tbck.txt is the work file of the edit and must be gone once the edit has succeeded.
        EXPECT_FALSE(QFile::exists(files.path(QStringLiteral("tbck.txt"))));
    }
    EXPECT_TRUE(asked.empty());
}

// The file keeps one byte a character in the Windows Western code page, and
// the lines around the new entry keep theirs.
TEST_F(TerminalEdit, addWritesTheCodePagesBytes) {
    catalogue(QByteArray(kHeader) + "C\x8C,3,V-03,QRB100/\x9C\r\n");
    ASSERT_TRUE(add(QStringLiteral("CAFÉ €URO,1,V-01,QRB100/Ÿ")));
    // É is byte C9, € is 80 and Ÿ is 9F. Latin-1 has control codes from 80 to 9F, so reading or
    // writing the file as Latin-1 would lose €, Ÿ, Œ and œ.
    EXPECT_EQ(catalogue(), QByteArray(kRenewed) +
                               "CAF\xC9 \x80URO,1,V-01,QRB100/\x9F\r\n"
                               "C\x8C,3,V-03,QRB100/\x9C\r\n");
    const auto read = read_catalogue(files.path(QStringLiteral("terminal.txt")));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->records.size(), 2);
    EXPECT_EQ(read->records[0].name, QStringLiteral("CAFÉ €URO"));
    EXPECT_EQ(read->records[1].name, QStringLiteral("CŒ"));
    EXPECT_EQ(read->records[1].rest, QStringLiteral("QRB100/œ"));
}

TEST_F(TerminalEdit, addingAnExistingNameAsksToOverwrite) {
    // The remark after the place keeps its date: renewal stops where the entry goes.
    const QByteArray body =
        "AAA,1,V-01,QRB100/\r\nABD,2,V-02,QRB2/\r\nrem LAST UPDATED: 01-01-2000\r\n";
    // Both answers rewrite the file with a new date in the first remark. Only a yes replaces the
    // AAA line, and it does so in place, without adding a second AAA.
    for (const bool yes : {true, false}) {
        catalogue(kHeader + body);
        asked.clear();
        ASSERT_TRUE(add(QStringLiteral("AAA,9,K-27,QRB2/NEW"), yes).ok());
        const QByteArray first = yes ? "AAA,9,K-27,QRB2/NEW\r\n" : "AAA,1,V-01,QRB100/\r\n";
        EXPECT_EQ(catalogue(),
                  kRenewed + first + "ABD,2,V-02,QRB2/\r\nrem LAST UPDATED: 01-01-2000\r\n");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, QStringLiteral("Add 'Terminal'"));
        EXPECT_EQ(asked[0].text, QStringLiteral("The Terminal already exists.\rOverwrite ?."));
        EXPECT_FALSE(asked[0].beep);
    }
}

TEST_F(TerminalEdit, deleteLeavesTheLineOutOnlyWhenConfirmed) {
    const QByteArray body = "AAA,1,V-01,QRB100/\r\nABD,2,V-02,QRB2/\r\n";
    for (const bool yes : {true, false}) {
        catalogue(kHeader + body);
        asked.clear();
        const auto r = remove(QStringLiteral("AAA"), yes);
        ASSERT_TRUE(r.ok());
        // The result repeats the answer here because the name exists; a no is still a successful
        // edit that renews the date.
        EXPECT_EQ(*r, yes);
        EXPECT_EQ(catalogue(), kRenewed + (yes ? QByteArray() : "AAA,1,V-01,QRB100/\r\n") +
                                   "ABD,2,V-02,QRB2/\r\n");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, QStringLiteral("Delete 'Terminal'"));
        EXPECT_EQ(
            asked[0].text,
            QStringLiteral("Terminal: AAA\rConfiguration Number: 1\rCable: V-01\r\r\tDelete ?."));
        EXPECT_TRUE(asked[0].beep);
    }
    // A name the file does not hold: rewritten unchanged but for the date.
    catalogue(kHeader + body);
    asked.clear();
    // The answer yes has no effect: with no such name there is no question, nothing is removed and
    // the result is false.
    const auto r = remove(QStringLiteral("NONE"), true);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(*r);
    EXPECT_EQ(catalogue(), kRenewed + body);
    EXPECT_TRUE(asked.empty());
}

TEST_F(TerminalEdit, missingCatalogueIsToldAndNothingIsWritten) {
    EXPECT_EQ(add(QStringLiteral("A,1,V-01,QRB2/")).reason(),
              QStringLiteral("'Terminal.txt' file not found !!"));
    EXPECT_EQ(remove(QStringLiteral("A")).reason(),
              QStringLiteral("'Terminal.txt' file not found !!"));
    // The failed edits must not leave a new, nearly empty catalogue behind, nor a work file.
    EXPECT_FALSE(QFile::exists(files.path(QStringLiteral("terminal.txt"))));
    EXPECT_FALSE(QFile::exists(files.path(QStringLiteral("tbck.txt"))));
}

TEST_F(TerminalEdit, aCatalogueThatCannotBeReplacedStaysWhole) {
    const QByteArray before = QByteArray(kHeader) + "AAA,1,V-01,QRB100/\r\n";
    catalogue(before);
    // A folder in the work file's place: the copy cannot be written.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("tbck.txt")));
    EXPECT_FALSE(add(QStringLiteral("B,1,V-01,QRB2/")).ok());
    // The old date is still there too, so the catalogue was not touched before the copy had been
    // written.
    EXPECT_EQ(catalogue(), before);
}

// A link planted at the work file's name is removed, never written through.
TEST_F(TerminalEdit, aLinkAtTheWorkFileIsNotWrittenThrough) {
    catalogue(QByteArray(kHeader) + "AAA,1,V-01,QRB100/\r\n");
    const QString outside = files.write(QStringLiteral("outside.txt"), "the user's");
    // On Unix this is a symbolic link, so opening tbck.txt for writing would overwrite
    // outside.txt.
    ASSERT_TRUE(QFile::link(outside, files.path(QStringLiteral("tbck.txt"))));
    ASSERT_TRUE(add(QStringLiteral("B,1,V-01,QRB2/")).ok());
    EXPECT_EQ(files.read(QStringLiteral("outside.txt")), QByteArray("the user's"));
    EXPECT_TRUE(catalogue().contains("B,1,V-01,QRB2/"));
    // If the link had been renamed over the catalogue, terminal.txt would now lead to the user's
    // file.
    EXPECT_FALSE(QFileInfo(files.path(QStringLiteral("terminal.txt"))).isSymLink());
}

}  // namespace
}  // namespace quayline
