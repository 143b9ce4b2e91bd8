// deploy and save --verify against simulated bases on pseudo-terminals, as a
// technician runs them on a bench.
#include <gtest/gtest.h>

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

// The order of the calls to base() ties a simulator to its files: the call that fills sims[n] also
// names dump n, and held_by(n) reads that dump back. A port without a simulator behind it takes no
// number, so positions on the command line and numbers of bases can drift apart.
class CliDeploy : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test gets as far
    // as base() without pseudo-terminals.
    void SetUp() override {
        if (!test::BaseSimProcess::available()) GTEST_SKIP() << "no pseudo-terminals here";
        // A configuration that differs from what the bases start with.
        cfg = dir.write(QStringLiteral("bench.cfg"),
                        test::default_file_with({{0x2E, 0x00}, {0x38, 0x12}, {0x3C, 0x90}}));
    }
    // Starts a base with `fault` ("--refuse-save", "--silent-after 10", ...).
    QString base(const QString& fault = {}) {
        // Taken before the push_back below, so it equals the index the new base gets in sims.
        const int n = static_cast<int>(sims.size());
        QStringList args{QStringLiteral("--dump"), dump(n), QStringLiteral("--baud"),
                         QStringLiteral("460800")};
        // Splitting turns "--silent-after 10" into two arguments. An empty fault is left out
        // because splitting it would still yield one empty argument.
        if (!fault.isEmpty()) args += fault.split(QLatin1Char(' '));
        sims.push_back(std::make_unique<test::BaseSimProcess>());
        const QString device = sims.back()->start(args);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function
        // returning QString can't do.
        EXPECT_TRUE(device.startsWith(QStringLiteral("/dev/"))) << device.toStdString();
        return device;
    }
    QString dump(int n) const { return dir.path(QStringLiteral("dump%1.cfg").arg(n)); }
    // The cells base n holds once it has stopped.
    std::vector<std::uint8_t> held_by(int n) {
        // The base has to stop before its dump is read, so call this only when the test is done
        // with base n. A dump that doesn't parse gives an empty vector, which then fails an
        // equality check against the file's cells.
        sims[static_cast<std::size_t>(n)]->stop();
        const auto parsed = read_cfg_file(dump(n));
        return parsed.ok() ? parsed->cells : std::vector<std::uint8_t>{};
    }
    std::vector<std::uint8_t> file_cells() const { return read_cfg_file(cfg)->cells; }
    // The ports go on the command line in the order of `devices`; the tests rely on this when they
    // match lines[i] with devices[i].
    test::CliRun deploy(const QStringList& devices, const QStringList& more = {}) {
        QStringList args{QStringLiteral("deploy"), cfg};
        for (const QString& d : devices) args << QStringLiteral("--port") << d;
        return test::run_cli(kCli, args + more);
    }

    // Declared before sims and therefore destroyed after them, so this object outlives the
    // simulators that were given paths in it.
    test::TempFiles dir;
    QString cfg;
    std::vector<std::unique_ptr<test::BaseSimProcess>> sims;
};

// Returns a pattern because the time varies: 0.8 and 12.3 both match. The device name is escaped
// so that it matches literally. There are no anchors, so a caller that wants the whole line adds ^
// and $.
QString verified_line(const QString& device) {
    return QRegularExpression::escape(device) +
           QStringLiteral(": verified 97 cells in \\d+\\.\\d s");
}

TEST_F(CliDeploy, everyBaseIsProgrammedAndVerified) {
    const QStringList devices{base(), base(), base()};
    const test::CliRun r = deploy(devices);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // ASSERT, because the loop below indexes up to lines[2].
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + verified_line(devices[i]) + "$")
                        .match(lines[i])
                        .hasMatch())
            << lines[i].toStdString();
        EXPECT_EQ(held_by(i), file_cells()) << i;
    }
}

TEST_F(CliDeploy, aFailingBaseStopsNoneOfTheOthers) {
    const QString missing = dir.path(QStringLiteral("no-such-tty"));
    // A braced list is evaluated left to right, so the bases are numbered as written here. The
    // missing port starts no base: devices[4] has none, and devices[5] is base 4.
    const QStringList devices{base(),
                              base(QStringLiteral("--refuse-save")),
                              base(QStringLiteral("--silent-after 10")),
                              base(QStringLiteral("--store-wrong 5")),
                              missing,
                              base()};
    const test::CliRun r = deploy(devices);
    EXPECT_EQ(r.status, 1);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << r.out.toStdString();
    EXPECT_TRUE(QRegularExpression(verified_line(devices[0])).match(lines[0]).hasMatch());
    EXPECT_EQ(lines[1], devices[1] + ": FAILED: Comunication error, Try again");
    EXPECT_EQ(lines[2], devices[2] + ": FAILED: Comunication error, Try again");
    const std::vector<std::uint8_t> cells = file_cells();
    // This fault shows only when the cells are read back. The 5 given to --store-wrong is cell
    // 0x05, where the file has 0x00 and the base returns 0x01.
    EXPECT_EQ(lines[3], devices[3] + QStringLiteral(": FAILED: read back differs: cell 0x05 "
                                                    "holds 0x01, saved 0x00"));
    EXPECT_EQ(lines[4], missing + ": FAILED: Sorry, can't open " + missing +
                            " Please, review configuration and retry");
    EXPECT_TRUE(QRegularExpression(verified_line(devices[5])).match(lines[5]).hasMatch());
    EXPECT_EQ(held_by(0), cells);
    EXPECT_EQ(held_by(4), cells);  // the sixth port, the fifth base
    EXPECT_NE(held_by(1), cells);  // refused: nothing stored
    EXPECT_NE(held_by(2), cells);  // silent: the save never ended
}

TEST_F(CliDeploy, badInputProgramsNoBase) {
    // One base serves all the cases, so a single check after the loop covers each run that names
    // it.
    const QString device = base();
    const struct {
        QStringList args;
        QString err;
    } cases[] = {
        {{"deploy", cfg, "--port", device, "--port", device},
         "quayline-cli: the port " + device + " is named twice\n"},
        {{"deploy", cfg},
         "quayline-cli: usage: deploy FILE.cfg --port DEV [--port DEV ...] [--log LOG.csv] "
         "[--settings 9600,N,8,2]\n"},
        {{"deploy", cfg, "--port", device, "--keyboard"},
         "quayline-cli: deploy programs bases on serial ports; the keyboard line is one per "
         "machine: use save --keyboard for that base\n"},
        {{"deploy", dir.path("none.cfg"), "--port", device},
         "quayline-cli: " + dir.path("none.cfg") + ": the file doesn't exist\n"},
        {{"deploy", dir.write("empty.cfg", {}), "--port", device},
         "quayline-cli: " + dir.path("empty.cfg") + ": the file holds no cells\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const test::CliRun r = test::run_cli(kCli, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, QString());
    }
    // This check works because SetUp's file differs from what a base starts with; had a run
    // programmed the base, the two sides would be equal.
    EXPECT_NE(held_by(0), file_cells());
}

TEST_F(CliDeploy, theLogHasAHeaderOnceAndALinePerBaseFromEveryRun) {
    const QString log = dir.path(QStringLiteral("bench.csv"));
    const QStringList first{base(), base(QStringLiteral("--refuse-save"))};
    const QStringList second{base(), base()};
    // Two runs at once append to the same new log.
    QProcess a, b;
    const auto args = [&](const QStringList& devices) {
        QStringList list{QStringLiteral("deploy"), cfg, QStringLiteral("--log"), log};
        for (const QString& d : devices) list << QStringLiteral("--port") << d;
        return list;
    };
    // Both processes start before either is waited for, so the runs can overlap. deploy() wouldn't
    // do here, as it returns the result of a finished run.
    a.start(kCli, args(first));
    b.start(kCli, args(second));
    ASSERT_TRUE(a.waitForFinished(20000) && b.waitForFinished(20000));
    EXPECT_EQ(a.exitCode(), 1);
    EXPECT_EQ(b.exitCode(), 0);

    const QByteArray text = dir.read(QStringLiteral("bench.csv"));
    QList<QByteArray> lines = text.split('\n');
    // The log ends in a newline, so the split leaves an empty last piece, which takeLast checks
    // and removes. That leaves the header and two rows from each run: 1 + 2 + 2 = 5. The split is
    // at \n only, so the pieces keep their \r.
    ASSERT_EQ(lines.takeLast(), QByteArray());
    ASSERT_EQ(lines.size(), 5) << text.toStdString();
    EXPECT_EQ(lines[0], "time,port,device,file,cells,result,reason,firmware,serial_number\r");
    // The capture is the device; the port and reason fields are empty in these rows. The serial
    // number is cells 0x38 to 0x3C of the file, two digits a cell: 0x12, three zero cells and 0x90
    // give 1200000090.
    const QRegularExpression verified(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[-+Z][0-9:]*,,(.+),") +
        QRegularExpression::escape(cfg) +
        QStringLiteral(",97,verified,,BX2210-07 SIM 1.0,1200000090\r$"));
    int verified_lines = 0;
    // The rows of the two runs can come in either order, so they are told apart by content and not
    // by position.
    for (const QByteArray& line : lines.mid(1)) {
        const auto m = verified.match(QString::fromUtf8(line));
        if (m.hasMatch()) {
            ++verified_lines;
            EXPECT_TRUE(m.captured(1) == first[0] || second.contains(m.captured(1)));
        } else {
            // The reason contains a comma and is therefore quoted. Only the end of the row is
            // compared, since it starts with a time that varies.
            EXPECT_TRUE(line.endsWith("," + first[1].toUtf8() + "," + cfg.toUtf8() +
                                      ",97,FAILED,\"Comunication error, Try again\",,1200000090\r"))
                << line.toStdString();
        }
    }
    EXPECT_EQ(verified_lines, 3);
}

TEST_F(CliDeploy, saveVerifyReadsBackOneBase) {
    const QString good = base();
    // Cell 46 is 0x2E, which SetUp's file sets to 0x00.
    const QString wrong = base(QStringLiteral("--store-wrong 46"));
    test::CliRun r = test::run_cli(kCli, {"save", "--port", good, "--verify", cfg});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^saved 97 cells\nverified 97 cells in \\d+\\.\\d s\n$"))
            .match(r.out)
            .hasMatch())
        << r.out.toStdString();
    r = test::run_cli(kCli, {"save", "--verify", "--port", wrong, cfg});
    EXPECT_EQ(r.status, 1);
    // The save was reported before the read back found the difference, so its line stays on
    // standard output although the status is 1.
    EXPECT_EQ(r.out, "saved 97 cells\n");
    EXPECT_EQ(r.err,
              "quayline-cli: read back: read back differs: cell 0x2E holds 0x01, saved 0x00\n");
}

TEST_F(CliDeploy, portsNamesTheDeviceACOMnStandsFor) {
    const QString device = base();
    QProcess p;
    // setProcessEnvironment replaces the child's whole environment, so the variable is added to a
    // copy of the current one, and this must happen before start().
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUAYLINE_COM3"), device);
    p.setProcessEnvironment(env);
    p.start(kCli, {QStringLiteral("ports")});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains(device + "\n  port in Quayline: COM3 (QUAYLINE_COM3)\n"))
        << out.toStdString();
}

}  // namespace
}  // namespace quayline
