#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <thread>

#include "core/whole_file.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

const QByteArray kNew = "new bytes\r\n";

// A regular file or a new name is replaced whole; a link is followed to
// the file it leads to, which is replaced, and the link stays a link.
TEST(OutputFile, filesAndLinksToFilesAreReplacedWhole) {
    test::TempFiles dir;
    const QString fresh = dir.path(QStringLiteral("fresh.cfg"));
    ASSERT_TRUE(write_output_file(fresh, kNew).ok());
    EXPECT_EQ(dir.read(QStringLiteral("fresh.cfg")), kNew);

    const QString old = dir.write(QStringLiteral("old.cfg"), "an old configuration, longer");
    QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString link = dir.path(QStringLiteral("link.cfg"));
    ASSERT_TRUE(QFile::link(old, link));
    ASSERT_TRUE(write_output_file(link, kNew).ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(dir.read(QStringLiteral("old.cfg")), kNew);
    EXPECT_EQ(QFileInfo(old).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files | QDir::System | QDir::Hidden),
              (QStringList{QStringLiteral("fresh.cfg"), QStringLiteral("link.cfg"),
                           QStringLiteral("old.cfg")}));
}

mode_t mode_of(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

// Replacing changes the contents only: the mode, set-id and sticky bits
// included, stays, and no work file is left beside it.
TEST(OutputFile, aReplacedFileKeepsItsMode) {
    for (const mode_t mode : {0644, 0600, 0640, 04755, 02775, 01777, 06711}) {
        SCOPED_TRACE(mode);
        test::TempFiles dir;
        const QString path = dir.write(QStringLiteral("out.cfg"), "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        ASSERT_TRUE(write_output_file(path, kNew).ok());
        EXPECT_EQ(dir.read(QStringLiteral("out.cfg")), kNew);
        EXPECT_EQ(mode_of(path), mode);
        EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("out.cfg")});
    }
}

// Root may give the new file to the old one's owner and group; others
// cannot, and keep what the system allows.
TEST(OutputFile, aReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root gives a file to another user";
    test::TempFiles dir;
    const QString path = dir.write(QStringLiteral("out.cfg"), "old");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(name.constData(), 04750), 0);
    ASSERT_TRUE(write_output_file(path, kNew).ok());
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 04750u);
}

// A file no one may write is refused as read-only, by the check made before
// a base is asked for anything and by the write, even for root, and through
// a link; it stays as it was.
TEST(OutputFile, readOnlyFilesAreRefusedAndKept) {
    for (const mode_t mode : {0444, 0400, 0555, 0}) {
        SCOPED_TRACE(mode);
        test::TempFiles dir;
        const QString path = dir.write(QStringLiteral("out.cfg"), "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        const QString link = dir.path(QStringLiteral("link.cfg"));
        ASSERT_TRUE(QFile::link(path, link));
        for (const QString& name : {path, link}) {
            for (const Status& s : {check_output_file(name), write_output_file(name, kNew)}) {
                ASSERT_FALSE(s.ok());
                EXPECT_EQ(s.reason(), QStringLiteral("it is read-only"));
                EXPECT_TRUE(s.failure().is(Failure::Kind::BadInput));
                EXPECT_EQ(s.failure().path, name);
            }
        }
        // Its size tells it untouched: a user other than root may not read it.
        EXPECT_EQ(QFileInfo(path).size(), 3);
        EXPECT_EQ(mode_of(path), mode);
        EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  (QStringList{QStringLiteral("link.cfg"), QStringLiteral("out.cfg")}));
    }
}

// The check makes the new file where the output will be made, and removes
// it: a folder that takes none fails the check, before any base is touched.
TEST(OutputFile, theCheckProvesTheFolderTakesTheNewFile) {
    test::TempFiles dir;
    const QString file = dir.write(QStringLiteral("file"), "a file");
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir.path(QStringLiteral("missing/out.cfg")), "No such file or directory"},
        {file + QStringLiteral("/out.cfg"), "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Status s = check_output_file(c.path);
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.reason(), QString::fromLatin1(c.reason));
        EXPECT_EQ(s.failure().path, c.path);
    }
    const QString fresh = dir.path(QStringLiteral("fresh.cfg"));
    EXPECT_TRUE(check_output_file(fresh).ok());
    EXPECT_TRUE(check_output_file(file).ok());
    EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("file")});
}

// What is not a file, a device or a FIFO is refused, and nothing is made.
TEST(OutputFile, foldersSocketsAndDanglingLinksAreRefused) {
    test::TempFiles dir;
    QDir().mkpath(dir.path(QStringLiteral("folder")));
    ASSERT_TRUE(QFile::link(dir.path(QStringLiteral("missing.cfg")),
                            dir.path(QStringLiteral("dangling.cfg"))));
    const QString socket_path = dir.path(QStringLiteral("socket"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socket_path);
    ASSERT_LT(name.size(), static_cast<qsizetype>(sizeof(address.sun_path)));
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder", "it is a folder"},
        {"dangling.cfg", "it is a symbolic link that leads nowhere"},
        {"socket", "it is not a regular file, a character device or a FIFO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.path(QString::fromLatin1(c.name));
        const Status written = write_output_file(path, kNew);
        ASSERT_FALSE(written.ok());
        EXPECT_TRUE(written.failure().is(Failure::Kind::BadInput));
        EXPECT_EQ(written.reason(), QString::fromLatin1(c.reason));
        EXPECT_EQ(written.failure().path, path);
    }
    ::close(sock);
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("missing.cfg"))));
    EXPECT_TRUE(QDir(dir.path(QStringLiteral("folder"))).isEmpty());
}

// A FIFO and a character device are written into as a stream: they stay
// what they were, and the bytes reach whoever reads them.
TEST(OutputFile, fifosAndDevicesAreWrittenIntoAsStreams) {
    test::TempFiles dir;
    const QString fifo = dir.path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    std::thread reader([&] {
        QFile f(fifo);
        if (f.open(QIODevice::ReadOnly)) received = f.readAll();
    });
    const Status written = write_output_file(fifo, kNew);
    // A reader still waiting (the write never opened the FIFO) is let go.
    if (const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
        ::close(fd);
    reader.join();
    EXPECT_TRUE(written.ok()) << written.reason().toStdString();
    EXPECT_EQ(received, kNew);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A device node of its own, so that nothing of the system's is at stake.
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes device nodes";
    const QByteArray null_device = QFile::encodeName(dir.path(QStringLiteral("null")));
    if (::mknod(null_device.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "this system refuses device nodes here";
    EXPECT_TRUE(write_output_file(QFile::decodeName(null_device), kNew).ok());
    ASSERT_EQ(::lstat(null_device.constData(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
}

}  // namespace
}  // namespace quayline
