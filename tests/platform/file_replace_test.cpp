#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "support/file_size_limit.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

const QByteArray kOld = "old contents\r\n";

QByteArray big() { return QByteArray(4000, 'x'); }

// Encodes a Status for a child's exit: 0 done, 1 failed with a reason.
int exit_code(const Status& s) { return s.ok() ? 0 : s.reason().isEmpty() ? 2 : 1; }

TEST(FileReplace, aFullDiskKeepsTheOldFileWholeAndSaysWhy) {
    test::TempFiles dir;
    const QString path = dir.write(QStringLiteral("picture.bmp"), kOld);
    const auto status = test::run_with_file_size_limit(
        1000, [&] { return exit_code(replace_file_contents(path, big())); });
    if (!status) GTEST_SKIP() << "this system cannot limit the size of a child's files";
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(dir.read(QStringLiteral("picture.bmp")), kOld);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files),
              QStringList{QStringLiteral("picture.bmp")});
}

TEST(FileReplace, replacesWholeAndKeepsThePermissions) {
    test::TempFiles dir;
    const QString path = dir.write(QStringLiteral("a.ini"), kOld);
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(path, perms);
    ASSERT_TRUE(replace_file_contents(path, big()).ok());
    EXPECT_EQ(dir.read(QStringLiteral("a.ini")), big());
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), perms);
#ifdef Q_OS_UNIX
    // The bits Qt's permissions leave out stay too.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 04751), 0);
    ASSERT_TRUE(replace_file_contents(path, kOld).ok());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 04751u);
#endif
    // A new file is readable by others, as a file written in place is.
    const QString fresh = dir.path(QStringLiteral("new.ini"));
    ASSERT_TRUE(replace_file_contents(fresh, kOld).ok());
    EXPECT_TRUE(QFile::permissions(fresh) & QFileDevice::ReadOther);
    EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files).size(), 2);
}

// A link at the name is replaced by the new file: its target is not touched.
TEST(FileReplace, aLinkAtTheNameIsReplacedNotFollowed) {
    test::TempFiles dir;
    const QString target = dir.write(QStringLiteral("target"), kOld);
    const QString link = dir.path(QStringLiteral("link.bmp"));
    ASSERT_TRUE(QFile::link(target, link));
    const QString dangling = dir.path(QStringLiteral("dangling.bmp"));
    ASSERT_TRUE(QFile::link(dir.path(QStringLiteral("created")), dangling));
    ASSERT_TRUE(replace_file_contents(link, big()).ok());
    ASSERT_TRUE(replace_file_contents(dangling, big()).ok());
    EXPECT_EQ(dir.read(QStringLiteral("target")), kOld);
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("created"))));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(dir.read(QStringLiteral("link.bmp")), big());
}

// A new file takes only a name nothing has: a file, a link (to a file or
// leading nowhere) or a FIFO there stays as it was, and nothing is created
// where a link leads.
TEST(CreateWholeFile, takesOnlyAFreeName) {
    test::TempFiles dir;
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther;
    const QString fresh = dir.path(QStringLiteral("terminal.txt"));
    ASSERT_TRUE(create_whole_file(fresh, kOld, perms).ok());
    EXPECT_EQ(dir.read(QStringLiteral("terminal.txt")), kOld);
    EXPECT_EQ(QFile::permissions(fresh) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), perms);

    ASSERT_TRUE(QFile::link(fresh, dir.path(QStringLiteral("link"))));
    ASSERT_TRUE(
        QFile::link(dir.path(QStringLiteral("created")), dir.path(QStringLiteral("dangling"))));
#ifdef Q_OS_UNIX
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.path(QStringLiteral("fifo"))).constData(), 0600), 0);
#endif
    for (const char* name : {"terminal.txt", "link", "dangling", "fifo"}) {
        const QString path = dir.path(QString::fromLatin1(name));
        if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path)) continue;
        SCOPED_TRACE(name);
        const Status s = create_whole_file(path, big(), perms);
        ASSERT_FALSE(s.ok());
        EXPECT_TRUE(s.failure().is(Failure::Kind::BadInput));
        EXPECT_EQ(s.failure().path, path);
    }
    EXPECT_EQ(dir.read(QStringLiteral("terminal.txt")), kOld);
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("dangling"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("created"))));
    EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(WriteNewFile, writesFromEmpty) {
    test::TempFiles dir;
    const QString path = dir.write(QStringLiteral("SHEET_1.HTM"), big());
    ASSERT_TRUE(write_new_file(path, kOld).ok());
    EXPECT_EQ(dir.read(QStringLiteral("SHEET_1.HTM")), kOld);
}

// A link at the name, leading to a file or nowhere, is refused and named;
// nothing is written where it leads.
TEST(WriteNewFile, aLinkAtTheNameIsRefusedAndNamed) {
    test::TempFiles dir;
    const QString target = dir.write(QStringLiteral("precious"), kOld);
    for (const QString& to : {target, dir.path(QStringLiteral("created"))}) {
        const QString link = dir.path(QStringLiteral("SHEET_1.HTM"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(to, link));
        const Status s = write_new_file(link, big());
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.failure().path, link);
        EXPECT_TRUE(s.reason().contains(QStringLiteral("symbolic link")));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    EXPECT_EQ(dir.read(QStringLiteral("precious")), kOld);
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("created"))));
}

#ifdef Q_OS_UNIX
TEST(WriteNewFile, aFifoAtTheNameIsRefusedAtOnce) {
    test::TempFiles dir;
    const QString fifo = dir.path(QStringLiteral("BAR1Sheet1.BMP"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Status s = write_new_file(fifo, kOld);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.failure().path, fifo);
}
#endif

// A page cut short by a full disk fails, says why, and leaves no part behind.
TEST(WriteNewFile, aFullDiskFailsAndLeavesNothing) {
    test::TempFiles dir;
    const QString path = dir.path(QStringLiteral("SHEET_1.HTM"));
    const auto status = test::run_with_file_size_limit(1000, [&] {
        const Status s = write_new_file(path, big());
        // The reason travels back as the exit code's meaning: "File too large" here.
        return s.ok() ? 0 : s.reason().contains(QStringLiteral("large")) ? 1 : 2;
    });
    if (!status) GTEST_SKIP() << "this system cannot limit the size of a child's files";
    EXPECT_EQ(*status, 1);
    EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
}  // namespace quayline
