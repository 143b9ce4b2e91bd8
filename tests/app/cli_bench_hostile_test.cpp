// The production bench as a hostile system and a careless user meet it:
// deploy under memory and descriptor limits, logs that are FIFOs, cut off or
// out of room, port names given two ways, and configurations cut short.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <memory>

#include "core/cfg_file.h"
#include "support/basesim_process.h"
#include "support/cfg_files.h"
#include "support/cli_run.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

const QString kCli = QStringLiteral(QUAYLINE_CLI);

// AddressSanitizer reserves terabytes of address space: a program built with
// it cannot start under a limit on address space at all.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimitsWork = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceLimitsWork = false;
#else
constexpr bool kAddressSpaceLimitsWork = true;
#endif
#else
constexpr bool kAddressSpaceLimitsWork = true;
#endif

// Long enough for any base to be programmed, short against "for ever".
constexpr int kBoundMs = 60000;

class CliBenchHostile : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::BaseSimProcess::available()) GTEST_SKIP() << "no pseudo-terminals here";
        cfg = dir.write(QStringLiteral("bench.cfg"),
                        test::default_file_with({{0x2E, 0x00}, {0x38, 0x12}}));
    }
    QString base(const QStringList& more = {}) {
        const int n = static_cast<int>(sims.size());
        QStringList args{QStringLiteral("--dump"), dump(n), QStringLiteral("--baud"),
                         QStringLiteral("460800")};
        sims.push_back(std::make_unique<test::BaseSimProcess>());
        const QString device = sims.back()->start(args + more);
        EXPECT_TRUE(device.startsWith(QStringLiteral("/dev/"))) << device.toStdString();
        return device;
    }
    QStringList bases(int count) {
        QStringList devices;
        for (int i = 0; i < count; ++i) devices << base();
        return devices;
    }
    QString dump(int n) const { return dir.path(QStringLiteral("dump%1.cfg").arg(n)); }
    bool holds_file(int n) {
        sims[static_cast<std::size_t>(n)]->stop();
        const auto held = read_cfg_file(dump(n));
        return held.ok() && held->cells == read_cfg_file(cfg)->cells;
    }
    static QStringList deploy_args(const QString& file, const QStringList& devices,
                                   const QStringList& more = {}) {
        QStringList args{QStringLiteral("deploy"), file};
        for (const QString& d : devices) args << QStringLiteral("--port") << d;
        return args + more;
    }
    // quayline-cli under `limits` ("ulimit -v 80000"), waited for within the bound.
    static test::CliRun run_limited(const QString& limits, const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("bash"),
                QStringList{QStringLiteral("-c"), limits + QStringLiteral("; exec \"$0\" \"$@\""),
                            kCli} +
                    args);
        const bool ended = p.waitForFinished(kBoundMs);
        EXPECT_TRUE(ended) << "still running under " << limits.toStdString();
        if (!ended) p.kill(), p.waitForFinished();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    test::TempFiles dir;
    QString cfg;
    std::vector<std::unique_ptr<test::BaseSimProcess>> sims;
};

// The serial port's lock files of `devices` still standing.
QStringList lock_files_left(const QStringList& devices) {
    QStringList left;
    for (const QString& folder : {QStringLiteral("/var/lock"), QStringLiteral("/run/lock")})
        for (const QString& device : devices) {
            const QString name =
                QStringLiteral("LCK..") + device.mid(5).replace(QLatin1Char('/'), QLatin1Char('_'));
            if (QFileInfo::exists(QDir(folder).filePath(name))) left << name;
        }
    return left;
}

// Under every limit the run ends, each base has its line in the order given,
// and the exit status says whether all were verified. The address-space
// limits leave the program room to load its libraries (below about 58 MB it
// cannot start at all, and where exactly moves with the layout of each run),
// and little for its workers.
TEST_F(CliBenchHostile, deployEndsWithALinePerBaseUnderLimits) {
    const struct {
        const char* limits;
        int bases;
    } cases[] = {
        {"ulimit -n 10", 8},    {"ulimit -n 14", 4},     {"ulimit -n 16", 1},
        {"ulimit -n 24", 8},    {"ulimit -v 64000", 1},  {"ulimit -v 64000", 8},
        {"ulimit -v 80000", 8}, {"ulimit -v 120000", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limits);
        if (!kAddressSpaceLimitsWork && QByteArray(c.limits).contains("-v")) continue;
        sims.clear();
        const QStringList devices = bases(c.bases);
        const QString log = dir.path(QStringLiteral("limits.csv"));
        QFile::remove(log);
        const test::CliRun r =
            run_limited(QString::fromLatin1(c.limits), deploy_args(cfg, devices, {"--log", log}));
        ASSERT_GE(r.status, 0) << "died: " << r.err.toStdString();
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), c.bases) << r.out.toStdString() << r.err.toStdString();
        int verified = 0;
        for (int i = 0; i < c.bases; ++i) {
            ASSERT_TRUE(lines[i].startsWith(devices[i] + QStringLiteral(": ")))
                << lines[i].toStdString();
            if (lines[i].contains(QStringLiteral(": verified 97 cells in ")))
                ++verified;
            else
                EXPECT_TRUE(lines[i].contains(QStringLiteral(": FAILED: ")))
                    << lines[i].toStdString();
        }
        EXPECT_EQ(r.status, verified == c.bases ? 0 : 1) << r.err.toStdString();
        // The log holds a line for every base, verified or not.
        EXPECT_EQ(dir.read(QStringLiteral("limits.csv")).count("\r\n"), c.bases + 1);
        EXPECT_EQ(lock_files_left(devices), QStringList());
        EXPECT_FALSE(QFileInfo::exists(log + QStringLiteral(".lock")));
    }
}

TEST_F(CliBenchHostile, aLogThatCannotBeKeptIsRefusedBeforeAnyBase) {
    const QString device = base();
    const QString fifo = dir.path(QStringLiteral("fifo.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.path(QStringLiteral("folder.csv"));
    QDir().mkpath(folder);
    const struct {
        QString log;
        QString err;
    } cases[] = {
        {fifo, fifo + ": it is a FIFO that no program reads"},
        {folder, folder + ": it is a folder"},
        {dir.path("none/x.csv"), dir.path("none/x.csv") + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log.toStdString());
        const test::CliRun r = test::run_cli(kCli, deploy_args(cfg, {device}, {"--log", c.log}));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "quayline-cli: " + c.err + "\n");
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_FALSE(holds_file(0));
}

// A FIFO with a reader is opened once and held: the reader sees the header
// and the line, then the end, and nothing is left beside it.
TEST_F(CliBenchHostile, aFifoLogWithAReaderGetsEveryLine) {
    const QString device = base();
    const QString fifo = dir.path(QStringLiteral("fifo.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A reader that is there before the run and reads once it is over: the
    // pipe holds a line or two.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const test::CliRun r = test::run_cli(kCli, deploy_args(cfg, {device}, {"--log", fifo}));
    QByteArray read(4096, '\0');
    read.resize(std::max<ssize_t>(0, ::read(reader, read.data(), 4096)));
    ::close(reader);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(
        read.contains("time,port,device,file,cells,result,reason,firmware,serial_number\r\n"));
    EXPECT_TRUE(read.contains(",97,verified,")) << read.toStdString();
    EXPECT_EQ(QDir(dir.path(QString())).entryList({"fifo.csv.*"}, QDir::AllEntries | QDir::System),
              QStringList());
}

// Lines are whole or absent: a line the file has no room for is taken back
// and the system's reason told, while the base's result is still printed; a
// cut line left by an earlier run gets its end first; controls the base
// sends are escaped.
TEST_F(CliBenchHostile, logLinesAreWholeOrAbsent) {
    const QString device =
        base({QStringLiteral("--version-text"), QStringLiteral("V1\x1B[2J\x07")});
    const QByteArray header =
        "time,port,device,file,cells,result,reason,firmware,serial_number\r\n";
    // One block of 1024 bytes is all ulimit -f 1 allows: nearly full already.
    const QByteArray nearly_full = header + QByteArray(1000 - header.size(), 'x') + "\r\n";
    const QString log = dir.write(QStringLiteral("full.csv"), nearly_full);
    test::CliRun r =
        run_limited(QStringLiteral("ulimit -f 1"), deploy_args(cfg, {device}, {"--log", log}));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.startsWith(device + ": verified 97 cells in ")) << r.out.toStdString();
    EXPECT_EQ(r.err, "quayline-cli: " + log + ": File too large\n");
    EXPECT_EQ(dir.read(QStringLiteral("full.csv")), nearly_full);

    // The line a cut run left gets its end; the new line is whole after it.
    const QString cut = dir.write(QStringLiteral("cut.csv"), header + "2026-01-01T00:00:00,,x");
    // A link planted where a lock file could be is never followed: no lock
    // file is made beside the log.
    ASSERT_TRUE(QFile::link(dir.path(QStringLiteral("elsewhere")), cut + QStringLiteral(".lock")));
    r = test::run_cli(kCli, deploy_args(cfg, {device}, {"--log", cut}));
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("elsewhere"))));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray text = dir.read(QStringLiteral("cut.csv"));
    EXPECT_TRUE(text.startsWith(header + "2026-01-01T00:00:00,,x\r\n2")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(",97,verified,,V1\\x1B[2J\\x07,1200000000\r\n"))
        << text.toStdString();
    EXPECT_FALSE(text.contains('\x1B'));
}

// A port is named as it will be opened: pts/N is /dev/pts/N.
TEST_F(CliBenchHostile, portNamesMeanOneDevice) {
    const QString device = base();
    const QString short_name = device.mid(5);
    test::CliRun r = test::run_cli(kCli, deploy_args(cfg, {device, short_name}));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "quayline-cli: the port " + device + " is named twice\n");
    EXPECT_FALSE(holds_file(0));

    r = test::run_cli(kCli, {"version", "--port", "regular.dev"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("(COM1 is /dev/regular.dev)")) << r.err.toStdString();
    const QString very_long = QStringLiteral("/dev/") + QString(10000, QLatin1Char('x'));
    r = test::run_cli(kCli, {"version", "--port", very_long});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Sorry, can't open COM1")) << r.err.left(300).toStdString();
    EXPECT_LT(r.err.size(), 1000);
}

// A file whose last line has no line end may be cut off: it is not written
// into a base. Reading it is still allowed.
TEST_F(CliBenchHostile, aCutConfigurationIsNotWrittenIntoABase) {
    const QString device = base();
    QFile whole(cfg);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString cut_file = dir.write(QStringLiteral("cut.cfg"), whole.read(200));
    const QString says =
        "quayline-cli: " + cut_file + ": the last line has no line end; the file may be cut off\n";
    for (const QString& command : {QStringLiteral("save"), QStringLiteral("deploy")}) {
        SCOPED_TRACE(command.toStdString());
        const test::CliRun r =
            test::run_cli(kCli, command == QLatin1String("save")
                                    ? QStringList{"save", "--verify", "--port", device, cut_file}
                                    : deploy_args(cut_file, {device}));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, says);
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_EQ(test::run_cli(kCli, {"info", cut_file}).status, 0);
    const test::CliRun r = test::run_cli(kCli, {"save", "--verify", "--port", device, cfg});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^saved 97 cells\nverified 97 cells in \\d+\\.\\d s\n$"))
            .match(r.out)
            .hasMatch())
        << r.out.toStdString();
}

}  // namespace
}  // namespace quayline
