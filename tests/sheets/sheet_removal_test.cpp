/*
 * Exercises the removal of recorded sheet folders on a real temporary directory tree.
 * remove_sheet_folder takes the program folder and one recorded folder, and either removes it,
 * stops without deleting, or fails with the path of a symbolic link it met. The tests compare that
 * outcome and then look at the disk, inside the program folder and outside it. Two checks need no
 * disk: the text shown for a refusal, and the reduction of the recorded list to distinct folders.
 */
#include "sheets/sheet_removal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <variant>

#include "platform/program_folder.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

// What a removal came to; a refusal shows as its link's path.
using Outcome = std::variant<SheetRemoval, QString>;

// Keeps the program folder one level below the temporary directory, which leaves room beside it
// for folders the removal must not reach.
class SheetRemovalTest : public ::testing::Test {
protected:
    QString program() const { return dir.path(QStringLiteral("prog")); }
    // Creates a sheet folder with a page and a picture file in it, or with nothing when with_files
    // is false, and returns its full path.
    QString make_sheet(const QString& relative, bool with_files = true) {
        const QString folder = QDir(program()).filePath(relative);
        QDir().mkpath(folder);
        if (with_files) {
            for (const char* name : {"SHEET_1.HTM", "BAR1Sheet1.BMP"}) {
                QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
                EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            }
        }
        return folder;
    }
    // Folds success and failure into one comparable value: a SheetRemoval when the call succeeded,
    // otherwise the path from the failure. Tests can then state the expected outcome in a single
    // comparison.
    Outcome removal(const QString& folder) const {
        const Result<SheetRemoval> r = remove_sheet_folder(program(), folder);
        if (r) return *r;
        return r.failure().path;
    }
    bool exists(const QString& relative) const { return QDir(program()).exists(relative); }
    test::TempFiles dir;
};

TEST_F(SheetRemovalTest, removesTheSheetAndTheCustomerFolderOnceEmpty) {
    const QString one = make_sheet(QStringLiteral("ACME/SHEET_1"));
    const QString two = make_sheet(QStringLiteral("ACME/SHEET_2"));
    EXPECT_EQ(removal(one), Outcome(SheetRemoval::Removed));
    EXPECT_FALSE(exists(QStringLiteral("ACME/SHEET_1")));
    EXPECT_TRUE(exists(QStringLiteral("ACME")));  // another sheet is still in it
    // ACME/SHEET_2 was the last sheet, so the customer folder goes with it. The climb ends there:
    // the program folder stays although nothing is left in it.
    EXPECT_EQ(removal(two), Outcome(SheetRemoval::Removed));
    EXPECT_FALSE(exists(QStringLiteral("ACME")));
    EXPECT_TRUE(QDir(program()).exists());
}

TEST_F(SheetRemovalTest, aFolderWithoutFilesStopsTheRemoval) {
    const QString empty = make_sheet(QStringLiteral("ACME/SHEET_1"), false);
    EXPECT_EQ(removal(empty), Outcome(SheetRemoval::Stopped));
    EXPECT_TRUE(exists(QStringLiteral("ACME/SHEET_1")));
    // A folder that does not exist gives the same outcome as an empty one.
    EXPECT_EQ(removal(QDir(program()).filePath(QStringLiteral("GONE/SHEET_1"))),
              Outcome(SheetRemoval::Stopped));
}

TEST_F(SheetRemovalTest, neverTouchesAFolderOutsideTheProgramFolder) {
    const QString outside = dir.path(QStringLiteral("other/SHEET_1"));
    QDir().mkpath(outside);
    QFile f(QDir(outside).filePath(QStringLiteral("precious.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    make_sheet(QStringLiteral("ACME/SHEET_1"));
    // The paths reach a wrong place in different ways: directly outside, outside through "..", at
    // customer level instead of sheet level, back up to the customer through "..", and the program
    // folder itself. They must stop without deleting, not fail with a link's path.
    for (const QString& folder :
         {outside, QDir(program()).filePath(QStringLiteral("../other/SHEET_1")),
          QDir(program()).filePath(QStringLiteral("ACME")),
          QDir(program()).filePath(QStringLiteral("ACME/SHEET_1/..")),
          QDir(program()).filePath(QStringLiteral("ACME/NOTASHEET")), program()}) {
        EXPECT_EQ(removal(folder), Outcome(SheetRemoval::Stopped)) << folder.toStdString();
    }
    EXPECT_TRUE(f.exists());
    EXPECT_TRUE(exists(QStringLiteral("ACME/SHEET_1/SHEET_1.HTM")));
}

// A link at the customer folder, the sheet folder or one of its files is
// refused and named before anything is deleted, inside or where it leads.
TEST_F(SheetRemovalTest, linksAreRefusedAndNamed) {
    const QString elsewhere = dir.path(QStringLiteral("elsewhere"));
    // The link stands at the customer level, at the sheet level, and in place of a file. The last
    // one points to a target that does not exist, so a check that follows links would miss it.
    const struct {
        const char* link;
        const char* target;  // below `elsewhere`
        const char* folder;  // the recorded folder
    } cases[] = {
        {"LINKED", "", "LINKED/SHEET_1"},
        {"ACME/SHEET_2", "SHEET_1", "ACME/SHEET_2"},
        {"ACME/SHEET_1/BAR3Sheet1.BMP", "SHEET_1/precious.txt", "ACME/SHEET_1"},
        {"ACME/SHEET_1/BAR2Sheet1.BMP", "nowhere", "ACME/SHEET_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // Each round starts from a new tree. Otherwise the BAR3 link of the third case would still
        // be in ACME/SHEET_1 during the fourth, which expects the BAR2 link to be named.
        QDir(program()).removeRecursively();
        make_sheet(QStringLiteral("ACME/SHEET_1"));
        QDir().mkpath(elsewhere + QStringLiteral("/SHEET_1"));
        QFile f(elsewhere + QStringLiteral("/SHEET_1/precious.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        const QString link = QDir(program()).filePath(QString::fromLatin1(c.link));
        ASSERT_TRUE(
            QFile::link(elsewhere + QLatin1Char('/') + QString::fromLatin1(c.target), link));
        const QString folder = QDir(program()).filePath(QString::fromLatin1(c.folder));

        // The outcome names the link, not the recorded folder: for LINKED/SHEET_1 it is the path
        // of LINKED, one level up.
        EXPECT_EQ(removal(folder), Outcome(link));
        EXPECT_TRUE(f.exists());
        // isSymLink() looks at the link itself, so this also holds for the one whose target is
        // missing.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(exists(QStringLiteral("ACME/SHEET_1/SHEET_1.HTM")));
    }
    // When the link is a file inside the sheet folder, the message shows two different paths:
    // first the folder that was kept, then the link that caused it.
    EXPECT_EQ(
        sheet_removal_failure_text(QStringLiteral("/p/ACME/SHEET_1"),
                                   link_refused(QStringLiteral("/p/ACME/SHEET_1/BAR1Sheet1.BMP"))),
        QStringLiteral("The folder /p/ACME/SHEET_1 was not removed.\r"
                       "/p/ACME/SHEET_1/BAR1Sheet1.BMP\r"
                       "It is a symbolic link; nothing is written or removed through a link."));
}

TEST_F(SheetRemovalTest, eachRecordedFolderOnceInRecordingOrder) {
    // The first occurrence decides the position, so b stays ahead of a; the result is not sorted.
    EXPECT_EQ(distinct_sheet_folders({"b", "a", "b", "c", "a"}), (QStringList{"b", "a", "c"}));
}

}  // namespace
}  // namespace quayline
