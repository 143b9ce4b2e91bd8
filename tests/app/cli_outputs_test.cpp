// What quayline-cli does with the outputs it is given, whatever they are,
// and how its sheet folders hold up under a relative folder, a kill, a size
// limit and a second run at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <map>
#include <thread>
#include <vector>

#include "core/param_table.h"
#include "sheets/barcode_picture.h"
#include "support/file_size_limit.h"
#include "support/file_tree.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

struct RawRun {
    int status = -1;
    QByteArray out;
    QString err;
};

// One run of quayline-cli in `folder`, its standard output kept as bytes.
RawRun cli_in(const QString& folder, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(QUAYLINE_CLI), args);
    EXPECT_TRUE(p.waitForFinished(20000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

// A configuration of the default cells with `count` preambles and the
// like changed: a sheet of several pages.
QString many_page_cfg(test::TempFiles& dir, const QString& name, int count, int value) {
    const auto cells = default_configuration();
    QByteArray bytes;
    for (int a = 0; a < kDefaultCfgSize; ++a)
        bytes += ' ' + QByteArray::number(a >= 2 && a < 2 + count ? value : cells[a]) + " \r\n";
    return dir.write(name, bytes);
}

// Lets a reader still waiting on `fifo` go (with an end of file) when the
// run under test never opened it, so that a fault fails the test instead
// of hanging it.
void release_reader(const QString& fifo) {
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
}

const QByteArray kPicture =
    bmp_bytes(draw_code128(*encode_code128(QStringLiteral("4,1,1,1")), 1, 27));

// A relative --out is the folder below the current one, and a link planted
// below it is refused as under an absolute one: nothing outside changes.
TEST(CliOutputs, relativeOutputFoldersAreResolvedOnce) {
    test::TempFiles dir;
    const QString root = dir.path(QString());
    const QString cfg = many_page_cfg(dir, QStringLiteral("c.cfg"), 1, 65);
    for (const char* out : {"out", "./out2", "sub/deeper"}) {
        SCOPED_TRACE(out);
        const RawRun r = cli_in(root, {QStringLiteral("sheets"), cfg, QStringLiteral("--out"),
                                       QString::fromLatin1(out)});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        const QString page = QDir::cleanPath(root + QLatin1Char('/') + QString::fromLatin1(out)) +
                             QStringLiteral("/NoCustomer/SHEET_1/SHEET_1.HTM");
        EXPECT_EQ(QString::fromUtf8(r.out), page + QLatin1Char('\n'));
        EXPECT_TRUE(QFileInfo(page).isFile());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("out/out"))));
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("sub/deeper/sub"))));

    QDir().mkpath(dir.path(QStringLiteral("mine")));
    for (const char* name : {"a.HTM", "b.BMP", "c.GIF"})
        dir.write(QStringLiteral("mine/") + QString::fromLatin1(name), "the user's");
    QDir().mkpath(dir.path(QStringLiteral("b2/NoCustomer")));
    const QString link = dir.path(QStringLiteral("b2/NoCustomer/SHEET_1"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../../mine"), link));
    const auto before = test::file_tree(dir.path(QStringLiteral("mine")));
    const RawRun r = cli_in(
        root, {QStringLiteral("sheets"), cfg, QStringLiteral("--out"), QStringLiteral("b2")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, QStringLiteral("quayline-cli: ") + link +
                         QStringLiteral(": It is a symbolic link; nothing is written or removed "
                                        "through a link.\n"));
    EXPECT_EQ(test::file_tree(dir.path(QStringLiteral("mine"))), before);
}

// An output is replaced whole only when it is a file or a new name; a
// device or a FIFO is written into, "-" is the standard output, and what
// cannot take the bytes is refused with exit status 2.
TEST(CliOutputs, outputsAreWrittenByWhatTheyAre) {
    test::TempFiles dir;
    const QString root = dir.path(QString());
    auto barcode = [&](const QString& out) {
        return cli_in(root, {QStringLiteral("barcode"), QStringLiteral("4,1,1,1"), out});
    };
    // The standard output by name or through a link that ends in a pipe.
    for (const char* out : {"-", "/dev/stdout"}) {
        const RawRun r = barcode(QString::fromLatin1(out));
        EXPECT_EQ(r.status, 0) << out << r.err.toStdString();
        EXPECT_EQ(r.out, kPicture) << out;
    }
    RawRun r;

    // A link to a file: the file takes the picture, the link stays.
    dir.write(QStringLiteral("old.bmp"), "old");
    ASSERT_TRUE(QFile::link(QStringLiteral("old.bmp"), dir.path(QStringLiteral("link.bmp"))));
    EXPECT_EQ(barcode(QStringLiteral("link.bmp")).status, 0);
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("link.bmp"))).isSymLink());
    EXPECT_EQ(dir.read(QStringLiteral("old.bmp")), kPicture);

    const struct {
        const char* out;
        const char* reason;
    } refused[] = {{"folder", "it is a folder"},
                   {"dangling.bmp", "it is a symbolic link that leads nowhere"}};
    QDir().mkpath(dir.path(QStringLiteral("folder")));
    ASSERT_TRUE(
        QFile::link(QStringLiteral("nowhere.bmp"), dir.path(QStringLiteral("dangling.bmp"))));
    for (const auto& c : refused) {
        SCOPED_TRACE(c.out);
        r = barcode(QString::fromLatin1(c.out));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, QStringLiteral("quayline-cli: %1: nothing written: %2\n")
                             .arg(QString::fromLatin1(c.out), QString::fromLatin1(c.reason)));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("nowhere.bmp"))));

    // A FIFO with a reader: the picture and the PDF go through it.
    const QString fifo = dir.path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString cfg = many_page_cfg(dir, QStringLiteral("c.cfg"), 1, 65);
    for (const QStringList& args :
         {QStringList{QStringLiteral("barcode"), QStringLiteral("4,1,1,1"), fifo},
          QStringList{QStringLiteral("sheets"), cfg, QStringLiteral("--pdf"), fifo}}) {
        QByteArray received;
        std::thread reader([&] {
            QFile f(fifo);
            if (f.open(QIODevice::ReadOnly)) received = f.readAll();
        });
        r = cli_in(root, args);
        release_reader(fifo);
        reader.join();
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(args[0] == QLatin1String("barcode") ? received == kPicture
                                                        : received.startsWith("%PDF-"));
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // The PDF on the standard output: nothing else is printed there.
    r = cli_in(root, {QStringLiteral("sheets"), cfg, QStringLiteral("--pdf"), QStringLiteral("-")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.startsWith("%PDF-"));
    EXPECT_TRUE(r.out.trimmed().endsWith("%%EOF"));

    // A device node of its own: it stays a device, and is not cut.
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes device nodes";
    const QByteArray null_device = QFile::encodeName(dir.path(QStringLiteral("null")));
    if (::mknod(null_device.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "this system refuses device nodes here";
    EXPECT_EQ(barcode(QStringLiteral("null")).status, 0);
    ASSERT_EQ(::lstat(null_device.constData(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

mode_t mode_of(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

// A read-only output is refused as cp refuses it, even for root; one that
// is replaced keeps its mode, set-id bits included.
TEST(CliOutputs, outputsKeepWhatTheUserSet) {
    test::TempFiles dir;
    const QString root = dir.path(QString());
    const QString cfg = many_page_cfg(dir, QStringLiteral("c.cfg"), 1, 65);
    for (const mode_t mode : {0444, 0400}) {
        SCOPED_TRACE(mode);
        const QString out = dir.write(QStringLiteral("out.bmp"), "old");
        ASSERT_EQ(::chmod(QFile::encodeName(out).constData(), mode), 0);
        const struct {
            QStringList args;
            QString err;
        } runs[] = {
            {{QStringLiteral("barcode"), QStringLiteral("4,1,1,1"), out},
             QStringLiteral("quayline-cli: ") + out + ": nothing written: it is read-only\n"},
            {{QStringLiteral("sheets"), cfg, QStringLiteral("--pdf"), out},
             QStringLiteral("quayline-cli: ") + out + ": it is read-only\n"},
        };
        for (const auto& run : runs) {
            const RawRun r = cli_in(root, run.args);
            EXPECT_EQ(r.status, 2) << run.args[0].toStdString();
            EXPECT_EQ(r.err, run.err);
        }
        EXPECT_EQ(dir.read(QStringLiteral("out.bmp")), "old");
        EXPECT_EQ(mode_of(out), mode);
        QFile::remove(out);
    }
    const QString out = dir.write(QStringLiteral("kept.bmp"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(out).constData(), 04755), 0);
    EXPECT_EQ(cli_in(root, {QStringLiteral("barcode"), QStringLiteral("4,1,1,1"), out}).status, 0);
    EXPECT_EQ(dir.read(QStringLiteral("kept.bmp")), kPicture);
    EXPECT_EQ(mode_of(out), 04755u);
}

// load and defaults prove their output can be made before the line is
// opened: a port that does not exist would say so, and --trace would show
// the attempt, had either been tried.
TEST(CliOutputs, anOutputThatCannotBeMadeIsRefusedBeforeTheBase) {
    test::TempFiles dir;
    const QString root = dir.path(QString());
    const QString device = dir.path(QStringLiteral("no-such-tty"));
    const QString read_only = dir.write(QStringLiteral("read-only.cfg"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(read_only).constData(), 0444), 0);
    const struct {
        QString out;
        QString reason;
    } cases[] = {
        {QStringLiteral("/nonexistent/out.cfg"), QStringLiteral("No such file or directory")},
        {read_only, QStringLiteral("it is read-only")},
    };
    for (const auto& c : cases) {
        for (const char* command : {"load", "defaults"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(command), c.out).toStdString());
            const RawRun r = cli_in(root, {QString::fromLatin1(command), QStringLiteral("--port"),
                                           device, QStringLiteral("--trace"), c.out});
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, QStringLiteral("quayline-cli: ") + c.out + ": " + c.reason + "\n");
            EXPECT_EQ(r.out, QByteArray());
        }
    }
    EXPECT_EQ(dir.read(QStringLiteral("read-only.cfg")), "old");
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nonexistent")));
}

// The pages of a sheet folder, each page folder's files by name, relative.
using PageFolders = std::map<QString, std::map<QString, QByteArray>>;
PageFolders page_folders(const QString& customer) {
    PageFolders out;
    for (const auto& [path, bytes] : test::file_tree(customer)) {
        const QString relative = QDir(customer).relativeFilePath(path);
        const QStringList parts = relative.split(QLatin1Char('/'));
        // What a killed run left unfinished is hidden, and cleared by the next.
        if (parts.size() == 2 && !parts[0].startsWith(QLatin1Char('.')))
            out[parts[0]][parts[1]] = bytes;
    }
    return out;
}

// Two sheets of several pages, A and B, each written whole once into a
// folder of its own to compare a shared output folder with.
class TwoSheets : public ::testing::Test {
protected:
    void SetUp() override {
        a = many_page_cfg(dir, QStringLiteral("a.cfg"), 60, 65);
        b = many_page_cfg(dir, QStringLiteral("b.cfg"), 60, 66);
        ASSERT_EQ(cli_in(root, sheets(a, QStringLiteral("whole_a"))).status, 0);
        ASSERT_EQ(cli_in(root, sheets(b, QStringLiteral("whole_b"))).status, 0);
        whole_a = page_folders(dir.path(QStringLiteral("whole_a/NoCustomer")));
        whole_b = page_folders(dir.path(QStringLiteral("whole_b/NoCustomer")));
        ASSERT_GE(whole_a.size(), 8u);
    }
    // The sheet of `cfg` under `out`, named after the file.
    static QStringList sheets(const QString& cfg, const QString& out) {
        return {QStringLiteral("sheets"), cfg,
                QStringLiteral("--out"),  out,
                QStringLiteral("--name"), QFileInfo(cfg).baseName()};
    }
    test::TempFiles dir;
    const QString root = dir.path(QString());
    QString a, b;
    PageFolders whole_a, whole_b;
};

// A run killed at any moment leaves every page folder as one whole run
// made it, never a file cut short nor old and new files mixed; the next
// run clears what the killed one left and removes the pages a shorter
// sheet no longer has.
TEST_F(TwoSheets, aKilledRunLeavesEveryPageWhole) {
    const QString customer = dir.path(QStringLiteral("out/NoCustomer"));
    for (int run = 0; run < 16; ++run) {
        SCOPED_TRACE(run);
        QProcess p;
        p.setWorkingDirectory(root);
        p.start(QStringLiteral(QUAYLINE_CLI), sheets(run % 2 ? b : a, QStringLiteral("out")));
        ASSERT_TRUE(p.waitForStarted());
        QThread::usleep(static_cast<unsigned long>(2000 + run * 3000));
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished();
        for (const auto& [name, files] : page_folders(customer)) {
            const bool from_a = whole_a.count(name) && whole_a.at(name) == files;
            const bool from_b = whole_b.count(name) && whole_b.at(name) == files;
            EXPECT_TRUE(from_a || from_b) << name.toStdString();
        }
    }
    // A shorter sheet: its page alone stays, with nothing the killed runs left.
    const QString one = many_page_cfg(dir, QStringLiteral("one.cfg"), 1, 65);
    ASSERT_EQ(cli_in(root, sheets(one, QStringLiteral("out"))).status, 0);
    EXPECT_EQ(QDir(customer).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("SHEET_1")});
}

// Two runs at once on one sheet folder take turns: the folder ends as one
// of them made it, whole.
TEST_F(TwoSheets, twoRunsAtOnceDoNotMix) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QProcess first, second;
        for (QProcess* p : {&first, &second}) p->setWorkingDirectory(root);
        first.start(QStringLiteral(QUAYLINE_CLI), sheets(a, QStringLiteral("out")));
        second.start(QStringLiteral(QUAYLINE_CLI), sheets(b, QStringLiteral("out")));
        for (QProcess* p : {&first, &second}) {
            ASSERT_TRUE(p->waitForFinished(20000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        }
        const PageFolders now = page_folders(dir.path(QStringLiteral("out/NoCustomer")));
        EXPECT_TRUE(now == whole_a || now == whole_b);
    }
}

// Under a file-size limit the tool is not ended by the system's signal: it
// tells the file and the reason, exits 1, and the earlier sheet stays whole.
TEST(CliOutputs, aFileSizeLimitFailsLikeAFullDisk) {
    test::TempFiles dir;
    const QString root = dir.path(QString());
    const QString a = many_page_cfg(dir, QStringLiteral("a.cfg"), 20, 65);
    const QString out = dir.path(QStringLiteral("out"));
    ASSERT_EQ(cli_in(root, {QStringLiteral("sheets"), a, QStringLiteral("--out"), out}).status, 0);
    const auto before = test::file_tree(out);

    std::vector<QByteArray> words{QByteArrayLiteral(QUAYLINE_CLI),
                                  "sheets",
                                  QFile::encodeName(a),
                                  "--out",
                                  QFile::encodeName(out),
                                  "--name",
                                  "another"};
    std::vector<char*> argv;
    for (QByteArray& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const QByteArray err_path = QFile::encodeName(dir.path(QStringLiteral("err.txt")));
    const auto status = test::run_with_file_size_limit(
        1024,
        [&] {
            ::dup2(::open(err_path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            ::dup2(::open("/dev/null", O_WRONLY), 1);
            ::execv(argv[0], argv.data());
            return 127;
        },
        false);
    if (!status) GTEST_SKIP() << "this system cannot limit the size of a child's files";
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(dir.read(QStringLiteral("err.txt")),
              (QStringLiteral("quayline-cli: ") + out +
               QStringLiteral("/NoCustomer/SHEET_1/SHEET_1.HTM: File too large\n"))
                  .toLocal8Bit());
    EXPECT_EQ(test::file_tree(out), before);
}

}  // namespace
}  // namespace quayline
