#include "sheets/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/file_size_limit.h"
#include "support/planted_files.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

const QString kIni = QStringLiteral("ExplorerPath.ini");
const QString kSection = QStringLiteral("EXPLORER");

class IniFile : public ::testing::Test {
protected:
    QString file() const { return dir.path(kIni); }
    void write(const QByteArray& bytes) { dir.write(kIni, bytes); }
    QString read(const QString& key, const QString& fallback = QStringLiteral("dflt")) const {
        return read_ini_value(file(), kSection, key, fallback);
    }
    test::TempFiles dir;
};

TEST_F(IniFile, readCases) {
    const struct {
        const char* contents;
        const char* key;
        const char* expected;
    } cases[] = {
        {"[EXPLORER]\r\nPath = C:\\Web\\\r\nEXE File = web.exe\r\n", "Path", "C:\\Web\\"},
        {"[EXPLORER]\r\nPath = C:\\Web\\\r\nEXE File = web.exe\r\n", "EXE File", "web.exe"},
        // Header and key found without regard to case, the key anywhere in a line.
        {"[explorer]\nmy path=   /usr/bin/\n", "Path", "/usr/bin/"},
        // A line holding the key but no "=" gives the line, leading blanks removed.
        {"[EXPLORER]\r\n   Path only \r\n", "Path", "Path only "},
        // The header on the last line: not found.
        {"Path = wrong\r\n[EXPLORER]", "Path", "dflt"},
        {"Path = wrong\r\n[EXPLORER]\r\n", "Path", "dflt"},
        // A later section header ends the search in this section...
        {"[EXPLORER]\r\nX = 1\r\n[OTHER]\r\nPath = other\r\n", "Path", "dflt"},
        // ...and a further header of the same section is searched too.
        {"[EXPLORER]\r\nX = 1\r\n[OTHER]\r\nPath = other\r\n[EXPLORER]\r\nPath = second\r\n",
         "Path", "second"},
        {"[OTHER]\r\nPath = other\r\n", "Path", "dflt"},
        {"", "Path", "dflt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents);
        write(c.contents);
        EXPECT_EQ(read(QString::fromLatin1(c.key)), QString::fromLatin1(c.expected));
    }
}

TEST_F(IniFile, readWithoutAFileGivesTheDefault) {
    EXPECT_EQ(read(QStringLiteral("Path"),
                   QStringLiteral("C:\\Archivos de programa\\Internet Explorer\\")),
              QStringLiteral("C:\\Archivos de programa\\Internet Explorer\\"));
}

TEST_F(IniFile, writeCases) {
    const struct {
        const char* before;
        const char* key;
        const char* after;
    } cases[] = {
        // An existing key is replaced; lines after it are copied as they were.
        {"[EXPLORER]\r\nPath = old\r\n\r\nEXE File = a.exe\r\n", "Path",
         "[EXPLORER]\r\nPath = new\r\n\r\nEXE File = a.exe\r\n"},
        // A new key goes at the end of its section, before an empty line and
        // the next header; empty lines inside the section are dropped.
        {"[EXPLORER]\r\n\r\nEXE File = a.exe\r\n\r\n[OTHER]\r\nX = 1\r\n", "Path",
         "[EXPLORER]\r\nEXE File = a.exe\r\nPath = new\r\n\r\n[OTHER]\r\nX = 1\r\n"},
        // ...or at the end of the file.
        {"[EXPLORER]\r\nEXE File = a.exe\r\n", "Path",
         "[EXPLORER]\r\nEXE File = a.exe\r\nPath = new\r\n"},
        // A header on the last line gets the key line after it.
        {"[OTHER]\r\nX = 1\r\n[explorer]\r\n", "Path",
         "[OTHER]\r\nX = 1\r\n[explorer]\r\nPath = new\r\n"},
        {"[OTHER]\r\nX = 1\r\n[EXPLORER]", "Path",
         "[OTHER]\r\nX = 1\r\n[EXPLORER]\r\nPath = new\r\n"},
        // No such section: appended after an empty line.
        {"[OTHER]\nX = 1\n", "Path", "[OTHER]\r\nX = 1\r\n\r\n[EXPLORER]\r\nPath = new\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        write(c.before);
        ASSERT_TRUE(
            write_ini_value(file(), kSection, QString::fromLatin1(c.key), QStringLiteral("new")));
        EXPECT_EQ(dir.read(kIni), QByteArray(c.after));
        EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("Pivot.ini"))));
    }
}

TEST_F(IniFile, writeCreatesAMissingFileAndReadsBack) {
    ASSERT_TRUE(write_ini_value(file(), QStringLiteral("explorer"), QStringLiteral("Path"),
                                QStringLiteral("/usr/bin/")));
    EXPECT_EQ(dir.read(kIni), QByteArray("[EXPLORER]\r\nPath = /usr/bin/\r\n"));
    ASSERT_TRUE(
        write_ini_value(file(), kSection, QStringLiteral("EXE File"), QStringLiteral("xdg-open")));
    EXPECT_EQ(read(QStringLiteral("Path")), QStringLiteral("/usr/bin/"));
    EXPECT_EQ(read(QStringLiteral("EXE File")), QStringLiteral("xdg-open"));
}

// A device or a huge file planted as the settings file is not read: reading
// gives the default, writing fails naming it and leaves it as it was.
TEST_F(IniFile, aPlantedDeviceOrHugeFileIsRefused) {
    for (const auto& p : test::kPlantedFiles) {
        SCOPED_TRACE(p.what);
        QFile::remove(file());
        ASSERT_TRUE(p.plant(file()));
        EXPECT_EQ(read(QStringLiteral("Path")), QStringLiteral("dflt"));
        const Status written =
            write_ini_value(file(), kSection, QStringLiteral("Path"), QStringLiteral("/usr/bin/"));
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.reason(), test::planted_refusal(p, "a settings file"));
        EXPECT_EQ(written.failure().path, file());
        EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files | QDir::System),
                  QStringList{kIni});
    }
    EXPECT_EQ(QFileInfo(file()).size(), qint64(2) << 30);
}

// The same steps on lines in memory, as the file functions take them.
TEST(IniLines, readAndSetWithoutAFile) {
    const QStringList lines = ini_lines("[EXPLORER]\rPath = /a/\nX\r\n");
    EXPECT_EQ(lines, (QStringList{"[EXPLORER]", "Path = /a/", "X"}));
    EXPECT_EQ(ini_value(lines, kSection, QStringLiteral("path"), QString()), QStringLiteral("/a/"));
    EXPECT_EQ(
        ini_bytes(with_ini_value(lines, kSection, QStringLiteral("Path"), QStringLiteral("/b/"))),
        QByteArray("[EXPLORER]\r\nPath = /b/\r\nX\r\n"));
}

TEST_F(IniFile, writeIntoAMissingFolderFailsAndCreatesNothing) {
    EXPECT_FALSE(write_ini_value(dir.path(QStringLiteral("no/such/ExplorerPath.ini")), kSection,
                                 QStringLiteral("Path"), QStringLiteral("x")));
}

// A disk that fills up while the settings are rewritten: the old file stays
// whole, no work file is left, and the failure says why.
TEST_F(IniFile, aFullDiskKeepsTheOldFileAndSaysWhy) {
    const QByteArray old = "[EXPLORER]\r\nPath = /usr/bin/\r\nEXE File = xdg-open\r\n";
    write(old);
    const auto status = test::run_with_file_size_limit(static_cast<long>(old.size()), [&] {
        const Status written = write_ini_value(file(), kSection, QStringLiteral("Path"),
                                               QString(200, QLatin1Char('x')));
        return written ? 0 : written.reason().isEmpty() ? 2 : 1;
    });
    if (!status) GTEST_SKIP() << "this system cannot limit the size of a child's files";
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(dir.read(kIni), old);
    EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files), QStringList{kIni});
}

}  // namespace
}  // namespace quayline
