#include "catalogue/terminal_edit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "catalogue/terminal_catalogue.h"
#include "support/scripted_prompt.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

const QDate kToday(2026, 12, 13);
constexpr char kHeader[] = "rem --- LAST UPDATED: 03-21-2025\r\n";
constexpr char kRenewed[] = "rem --- LAST UPDATED: 12-13-2026\r\n";

class TerminalEdit : public ::testing::Test {
protected:
    QString folder() const { return files.path(QString()); }
    void catalogue(const QByteArray& bytes) { files.write(QStringLiteral("terminal.txt"), bytes); }
    QByteArray catalogue() const { return files.read(QStringLiteral("terminal.txt")); }

    test::TempFiles files;
    ScriptedPrompt prompt;
};

TEST_F(TerminalEdit, composeEntryFromThePanelFields) {
    NewTerminal t{
        QStringLiteral("abc term"),       QStringLiteral("12"), QStringLiteral("5"), true, false,
        QStringLiteral("*01power supply")};
    EXPECT_EQ(*compose_entry(t), QStringLiteral("ABC TERM,12,V-05,QRB100/*01POWER SUPPLY"));
    t.v_cable = false;
    t.qrb2 = true;
    t.cable_digits = QStringLiteral("27");
    t.notes.clear();
    EXPECT_EQ(*compose_entry(t), QStringLiteral("ABC TERM,12,K-27,QRB2/"));
}

TEST_F(TerminalEdit, composeEntryRefusesWhatTheCatalogueCannotHold) {
    const struct {
        const char *name, *number, *cable, *reason;
    } cases[] = {
        {"", "1", "1", "All fields must be completed !!"},
        {"A", "", "1", "All fields must be completed !!"},
        {"A", "1", "", "All fields must be completed !!"},
        {"A,B", "1", "1", "The terminal name cannot hold a comma."},
        {"A", "256", "1", "The configuration number must be between 0 and 255."},
        {"A", "999", "1", "The configuration number must be between 0 and 255."},
    };
    for (const auto& c : cases) {
        const auto r = compose_entry({QString::fromLatin1(c.name), QString::fromLatin1(c.number),
                                      QString::fromLatin1(c.cable), true, false, QString()});
        ASSERT_FALSE(r.ok()) << c.name << " " << c.number;
        EXPECT_EQ(r.reason(), QLatin1String(c.reason));
    }
    EXPECT_TRUE(compose_entry({QStringLiteral("A"), QStringLiteral("255"), QStringLiteral("1"),
                               true, false, QString()})
                    .ok());
}

TEST_F(TerminalEdit, addPlacesTheEntryByNameAndRenewsTheDate) {
    const QByteArray body = "AAA,1,V-01,QRB100/\r\nABD,2,V-02,QRB2/\r\n";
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
        ASSERT_TRUE(add_terminal(folder(), QString::fromLatin1(c.entry), kToday, prompt).ok());
        EXPECT_EQ(catalogue(), c.expected) << c.entry;
        EXPECT_FALSE(QFile::exists(files.path(QStringLiteral("tbck.txt"))));
    }
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(TerminalEdit, addingAnExistingNameAsksToOverwrite) {
    // The remark after the place keeps its date: renewal stops where the entry goes.
    const QByteArray body =
        "AAA,1,V-01,QRB100/\r\nABD,2,V-02,QRB2/\r\nrem LAST UPDATED: 01-01-2000\r\n";
    for (const bool yes : {true, false}) {
        catalogue(kHeader + body);
        yes ? prompt.answer_yes() : prompt.answer_no();
        prompt.clear();
        ASSERT_TRUE(
            add_terminal(folder(), QStringLiteral("AAA,9,K-27,QRB2/NEW"), kToday, prompt).ok());
        const QByteArray first = yes ? "AAA,9,K-27,QRB2/NEW\r\n" : "AAA,1,V-01,QRB100/\r\n";
        EXPECT_EQ(catalogue(),
                  kRenewed + first + "ABD,2,V-02,QRB2/\r\nrem LAST UPDATED: 01-01-2000\r\n");
        ASSERT_EQ(prompt.messages().size(), 1u);
        EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Add 'Terminal'"));
        EXPECT_EQ(prompt.messages()[0].text,
                  QStringLiteral("The Terminal already exists.\rOverwrite ?."));
        EXPECT_EQ(prompt.messages()[0].buttons, PromptButtons::YesNo);
    }
}

TEST_F(TerminalEdit, deleteLeavesTheLineOutOnlyWhenConfirmed) {
    const QByteArray body = "AAA,1,V-01,QRB100/\r\nABD,2,V-02,QRB2/\r\n";
    for (const bool yes : {true, false}) {
        catalogue(kHeader + body);
        yes ? prompt.answer_yes() : prompt.answer_no();
        prompt.clear();
        const auto r = delete_terminal(folder(), QStringLiteral("AAA"), kToday, prompt);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(*r, yes);
        EXPECT_EQ(catalogue(), kRenewed + (yes ? QByteArray() : "AAA,1,V-01,QRB100/\r\n") +
                                   "ABD,2,V-02,QRB2/\r\n");
        ASSERT_EQ(prompt.messages().size(), 1u);
        EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Delete 'Terminal'"));
        EXPECT_EQ(
            prompt.messages()[0].text,
            QStringLiteral("Terminal: AAA\rConfiguration Number: 1\rCable: V-01\r\r\tDelete ?."));
        EXPECT_EQ(prompt.beeps(), 1);
    }
    // A name the file does not hold: rewritten unchanged but for the date.
    catalogue(kHeader + body);
    prompt.clear();
    const auto r = delete_terminal(folder(), QStringLiteral("NONE"), kToday, prompt);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(*r);
    EXPECT_EQ(catalogue(), kRenewed + body);
    EXPECT_TRUE(prompt.events().empty());
}

TEST_F(TerminalEdit, missingCatalogueIsToldAndNothingIsWritten) {
    EXPECT_EQ(add_terminal(folder(), QStringLiteral("A,1,V-01,QRB2/"), kToday, prompt).reason(),
              QStringLiteral("'Terminal.txt' file not found !!"));
    EXPECT_EQ(delete_terminal(folder(), QStringLiteral("A"), kToday, prompt).reason(),
              QStringLiteral("'Terminal.txt' file not found !!"));
    EXPECT_FALSE(QFile::exists(files.path(QStringLiteral("terminal.txt"))));
    EXPECT_FALSE(QFile::exists(files.path(QStringLiteral("tbck.txt"))));
}

TEST_F(TerminalEdit, aCatalogueThatCannotBeReplacedStaysWhole) {
    const QByteArray before = QByteArray(kHeader) + "AAA,1,V-01,QRB100/\r\n";
    catalogue(before);
    // A folder in the work file's place: the copy cannot be written.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("tbck.txt")));
    EXPECT_FALSE(add_terminal(folder(), QStringLiteral("B,1,V-01,QRB2/"), kToday, prompt).ok());
    EXPECT_EQ(catalogue(), before);
}

// A link planted at the work file's name is removed, never written through.
TEST_F(TerminalEdit, aLinkAtTheWorkFileIsNotWrittenThrough) {
    catalogue(QByteArray(kHeader) + "AAA,1,V-01,QRB100/\r\n");
    const QString outside = files.write(QStringLiteral("outside.txt"), "the user's");
    ASSERT_TRUE(QFile::link(outside, files.path(QStringLiteral("tbck.txt"))));
    ASSERT_TRUE(add_terminal(folder(), QStringLiteral("B,1,V-01,QRB2/"), kToday, prompt).ok());
    EXPECT_EQ(files.read(QStringLiteral("outside.txt")), QByteArray("the user's"));
    EXPECT_TRUE(catalogue().contains("B,1,V-01,QRB2/"));
    EXPECT_FALSE(QFileInfo(files.path(QStringLiteral("terminal.txt"))).isSymLink());
}

}  // namespace
}  // namespace quayline
