#include "sheets/sheet_removal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/temp_files.h"

namespace quayline {
namespace {

class SheetRemovalTest : public ::testing::Test {
protected:
    QString program() const { return dir.path(QStringLiteral("prog")); }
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
    bool exists(const QString& relative) const { return QDir(program()).exists(relative); }
    test::TempFiles dir;
};

TEST_F(SheetRemovalTest, removesTheSheetAndTheCustomerFolderOnceEmpty) {
    const QString one = make_sheet(QStringLiteral("ACME/SHEET_1"));
    const QString two = make_sheet(QStringLiteral("ACME/SHEET_2"));
    EXPECT_EQ(remove_sheet_folder(program(), one), SheetRemoval::Removed);
    EXPECT_FALSE(exists(QStringLiteral("ACME/SHEET_1")));
    EXPECT_TRUE(exists(QStringLiteral("ACME")));  // another sheet is still in it
    EXPECT_EQ(remove_sheet_folder(program(), two), SheetRemoval::Removed);
    EXPECT_FALSE(exists(QStringLiteral("ACME")));
    EXPECT_TRUE(QDir(program()).exists());
}

TEST_F(SheetRemovalTest, aFolderWithoutFilesStopsTheRemoval) {
    const QString empty = make_sheet(QStringLiteral("ACME/SHEET_1"), false);
    EXPECT_EQ(remove_sheet_folder(program(), empty), SheetRemoval::Stopped);
    EXPECT_TRUE(exists(QStringLiteral("ACME/SHEET_1")));
    EXPECT_EQ(
        remove_sheet_folder(program(), QDir(program()).filePath(QStringLiteral("GONE/SHEET_1"))),
        SheetRemoval::Stopped);
}

TEST_F(SheetRemovalTest, neverTouchesAFolderOutsideTheProgramFolder) {
    const QString outside = dir.path(QStringLiteral("other/SHEET_1"));
    QDir().mkpath(outside);
    QFile f(QDir(outside).filePath(QStringLiteral("precious.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    make_sheet(QStringLiteral("ACME/SHEET_1"));
    for (const QString& folder :
         {outside, QDir(program()).filePath(QStringLiteral("../other/SHEET_1")),
          QDir(program()).filePath(QStringLiteral("ACME")),
          QDir(program()).filePath(QStringLiteral("ACME/SHEET_1/..")),
          QDir(program()).filePath(QStringLiteral("ACME/NOTASHEET")), program()}) {
        EXPECT_EQ(remove_sheet_folder(program(), folder), SheetRemoval::Stopped)
            << folder.toStdString();
    }
    EXPECT_TRUE(f.exists());
    EXPECT_TRUE(exists(QStringLiteral("ACME/SHEET_1/SHEET_1.HTM")));
}

TEST_F(SheetRemovalTest, aLinkedCustomerFolderIsNotFollowed) {
    const QString outside = dir.path(QStringLiteral("elsewhere/SHEET_1"));
    QDir().mkpath(outside);
    QFile f(QDir(outside).filePath(QStringLiteral("precious.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QDir().mkpath(program());
    ASSERT_TRUE(QFile::link(dir.path(QStringLiteral("elsewhere")),
                            QDir(program()).filePath(QStringLiteral("LINKED"))));
    EXPECT_EQ(
        remove_sheet_folder(program(), QDir(program()).filePath(QStringLiteral("LINKED/SHEET_1"))),
        SheetRemoval::Stopped);
    EXPECT_TRUE(f.exists());
}

TEST_F(SheetRemovalTest, eachRecordedFolderOnceInRecordingOrder) {
    EXPECT_EQ(distinct_sheet_folders({"b", "a", "b", "c", "a"}), (QStringList{"b", "a", "c"}));
}

}  // namespace
}  // namespace quayline
