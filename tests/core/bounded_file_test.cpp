/*
 * Checks the reader that sets a size limit for each kind of file, and the check made on files that
 * a library will open itself. The tests plant sparse files, links, a FIFO and unreadable files in
 * a temporary folder and look at the bytes or the failure that comes back. A refusal carries a
 * reason, the path that was asked for and a kind, which separates bad input from a missing file or
 * a lack of permission.
 */
#include "core/bounded_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/planted_files.h"
#include "support/temp_files.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quayline {
namespace {

// The path expected is the one passed in, even where it is a link, so the message names what the
// user knows and not the link's target. The first check ends the helper if the read succeeded,
// since there is then no failure to look into.
void expect_refused(const Result<QByteArray>& read, const QString& path, const QString& reason) {
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.reason(), reason);
    EXPECT_EQ(read.failure().path, path);
    EXPECT_TRUE(read.failure().is(Failure::Kind::BadInput));
}

// Every kind of file the program reads: a file at its limit is read whole,
// one byte more, a 2 GB sparse file and a link to an endless device are
// refused with the kind's words.
TEST(BoundedFile, everyKindIsReadUpToItsLimitOnly) {
    const struct {
        FileLimit limit;
        const char* too_large;
    } kinds[] = {
        {file_limits::kConfiguration, "the file is too large to be a configuration file"},
        {file_limits::kTerminalCatalogue, "the file is too large to be a terminal catalogue"},
        {file_limits::kCableIndex, "the file is too large to be a cable index"},
        {file_limits::kCablePicture, "the file is too large to be a cable picture"},
        {file_limits::kLogo, "the file is too large to be a logo"},
        {file_limits::kSettings, "the file is too large to be a settings file"},
        {file_limits::kPreviewHistory, "the file is too large to be a preview history"},
    };
    for (const auto& kind : kinds) {
        // The same checks run for each kind, so a failure's line number alone would not say which
        // kind broke; the trace adds its description.
        SCOPED_TRACE(kind.limit.what);
        const FileLimit& limit = kind.limit;
        // Far above the largest shipped file (a 20 KB connector picture).
        EXPECT_GE(limit.max_bytes, 1 << 20);
        test::TempFiles dir;

        const QString at_limit = dir.path(QStringLiteral("at_limit"));
        // A sparse file has the full length but takes up almost no disk space, which keeps files
        // of this size cheap to plant.
        ASSERT_TRUE(test::plant_sparse_file(at_limit, limit.max_bytes));
        const auto whole = read_bounded_file(at_limit, limit);
        ASSERT_TRUE(whole.ok()) << whole.reason().toStdString();
        EXPECT_EQ(whole->size(), limit.max_bytes);

        const QString too_large = QString::fromLatin1(kind.too_large);
        const QString over = dir.path(QStringLiteral("over"));
        // One byte above the size just accepted, so the pair pins the limit exactly.
        ASSERT_TRUE(test::plant_sparse_file(over, limit.max_bytes + 1));
        expect_refused(read_bounded_file(over, limit), over, too_large);
        const QString sparse = dir.path(QStringLiteral("sparse"));
        ASSERT_TRUE(test::plant_sparse_file(sparse));
        expect_refused(read_bounded_file(sparse, limit), sparse, too_large);
#ifdef Q_OS_UNIX
        const QString zero = dir.path(QStringLiteral("zero"));
        // /dev/zero reports size 0 and never ends. A test of the reported size alone would let it
        // through, so the type of file has to be checked as well.
        ASSERT_TRUE(test::plant_link(zero, QStringLiteral("/dev/zero")));
        expect_refused(read_bounded_file(zero, limit), zero,
                       QStringLiteral("it is not a regular file"));
#endif
    }
}

TEST(BoundedFile, onlyRegularFilesAreOpened) {
    test::TempFiles dir;
    const FileLimit limit = file_limits::kSettings;
    const QString file = dir.write(QStringLiteral("plain"), "a\r\nb\r\n");
    EXPECT_EQ(read_bounded_file(file, limit).value(), QByteArray("a\r\nb\r\n"));
    // An empty file is a successful read of no bytes, not a failure.
    EXPECT_EQ(read_bounded_file(dir.write(QStringLiteral("empty"), ""), limit).value(),
              QByteArray());

    const QString folder = dir.path(QString());
    expect_refused(read_bounded_file(folder, limit), folder,
                   QStringLiteral("it is not a regular file"));
    const QString missing = dir.path(QStringLiteral("missing"));
    const auto none = read_bounded_file(missing, limit);
    ASSERT_FALSE(none.ok());
    // A missing file gives the system's own words and the kind Failed; BadInput is kept for files
    // that exist but are not accepted.
    EXPECT_EQ(none.reason(), QStringLiteral("No such file or directory"));
    EXPECT_EQ(none.failure().path, missing);
    EXPECT_TRUE(none.failure().is(Failure::Kind::Failed));
#ifdef Q_OS_UNIX
    // A link to a file reads the file; a FIFO is refused without waiting for a writer.
    const QString link = dir.path(QStringLiteral("link"));
    ASSERT_TRUE(test::plant_link(link, file));
    EXPECT_EQ(read_bounded_file(link, limit).value(), QByteArray("a\r\nb\r\n"));
    const QString fifo = dir.path(QStringLiteral("fifo"));
    // Opening a FIFO for reading normally blocks until some process opens it for writing. None
    // does here, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    expect_refused(read_bounded_file(fifo, limit), fifo,
                   QStringLiteral("it is not a regular file"));
    expect_refused(read_bounded_file(QStringLiteral("/dev/urandom"), limit),
                   QStringLiteral("/dev/urandom"), QStringLiteral("it is not a regular file"));
    // Root reads whatever the permissions say.
    if (::geteuid() != 0) {
        // This takes away the right to read, so it has to come after the other reads of this file
        // and of the link to it.
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
        const auto refused = read_bounded_file(file, limit);
        ASSERT_FALSE(refused.ok());
        EXPECT_TRUE(refused.failure().is(Failure::Kind::PermissionDenied));
        EXPECT_EQ(refused.failure().path, file);
    }
#endif
#ifdef Q_OS_LINUX
    // A file whose size the system does not tell is still read to its end.
    const auto status = read_bounded_file(QStringLiteral("/proc/self/status"), limit);
    ASSERT_TRUE(status.ok()) << status.reason().toStdString();
    EXPECT_TRUE(status->startsWith("Name:")) << status->left(40).toStdString();
    EXPECT_TRUE(status->endsWith('\n'));
#endif
}

TEST(BoundedFile, aFileForALibraryIsCheckedWithoutBeingRead) {
    test::TempFiles dir;
    const FileLimit limit = file_limits::kSettings;
    EXPECT_TRUE(check_file_to_read(dir.write(QStringLiteral("small.ini"), "[A]\r\n"), limit));
    // A file that is not there passes, unlike in read_bounded_file, where it is a failure.
    EXPECT_TRUE(check_file_to_read(dir.path(QStringLiteral("none.ini")), limit));
    const QString sparse = dir.path(QStringLiteral("sparse.ini"));
    ASSERT_TRUE(test::plant_sparse_file(sparse));
    const Status large = check_file_to_read(sparse, limit);
    ASSERT_FALSE(large.ok());
    EXPECT_EQ(large.reason(), QStringLiteral("the file is too large to be a settings file"));
    EXPECT_EQ(large.failure().path, sparse);
#ifdef Q_OS_UNIX
    const QString zero = dir.path(QStringLiteral("zero.ini"));
    ASSERT_TRUE(test::plant_link(zero, QStringLiteral("/dev/zero")));
    EXPECT_EQ(check_file_to_read(zero, limit).reason(), QStringLiteral("it is not a regular file"));
    // A link that leads nowhere would have the library create a file through it.
    const QString dangling = dir.path(QStringLiteral("dangling.ini"));
    ASSERT_TRUE(test::plant_link(dangling, dir.path(QStringLiteral("nowhere"))));
    // Following the link finds nothing, just as for the missing file accepted above; to tell the
    // two apart, the check has to look at the link itself.
    EXPECT_FALSE(check_file_to_read(dangling, limit));
#endif
}

}  // namespace
}  // namespace quayline
