// quayline-cli against simulated bases behind ser2net on the loopback, as a
// site with its bases on serial device servers runs it, and the network's
// faults made for real.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <memory>

#include "core/cfg_file.h"
#include "support/basesim_process.h"
#include "support/cfg_files.h"
#include "support/cli_run.h"
#include "support/ser2net_process.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

const QString kCli = QStringLiteral(QUAYLINE_CLI);

// Holds the simulated bases and the servers in front of them. Tests chain the helpers as
// served(base()), and a base is later known by its number, counted from 0 in the order of the
// base() calls.
class CliNetworkPort : public ::testing::Test {
protected:
    // A skip here also keeps the test body from running, so the helpers can count on both
    // programs. The two cells changed in cfg make it differ from the defaults, without which a
    // save that did nothing could pass.
    void SetUp() override {
        if (!test::BaseSimProcess::available()) GTEST_SKIP() << "no pseudo-terminals here";
        if (!test::Ser2NetProcess::available()) GTEST_SKIP() << "ser2net is not installed";
        cfg = dir.write(QStringLiteral("site.cfg"),
                        test::default_file_with({{0x2E, 0x00}, {0x38, 0x12}}));
    }
    // A simulated base on a pseudo-terminal: its device.
    QString base(const QString& baud = QStringLiteral("460800")) {
        // The number is taken before the new base is added, so it is the base's own index in sims
        // and names the dump that held_by(n) reads.
        const int n = static_cast<int>(sims.size());
        sims.push_back(std::make_unique<test::BaseSimProcess>());
        const QString device =
            sims.back()->start({QStringLiteral("--dump"), dump(n), QStringLiteral("--baud"), baud});
        EXPECT_TRUE(device.startsWith(QStringLiteral("/dev/"))) << device.toStdString();
        return device;
    }
    // ser2net in front of `device`: the port's name for Quayline.
    QString served(const QString& device, const QString& filter = "telnet(rfc2217)") {
        // Each server gets a configuration file of its own, so that several can run in one test.
        const int n = static_cast<int>(servers.size());
        servers.push_back(std::make_unique<test::Ser2NetProcess>());
        const QString name = servers.back()->start(
            device, dir.path(QStringLiteral("ser2net%1.yaml").arg(n)), filter);
        EXPECT_FALSE(name.isEmpty());
        return name;
    }
    QString dump(int n) const { return dir.path(QStringLiteral("dump%1.cfg").arg(n)); }
    // The base is stopped before its dump is read, and so can answer no further command: call this
    // after the last run that needs it.
    std::vector<std::uint8_t> held_by(int n) {
        sims[static_cast<std::size_t>(n)]->stop();
        const auto parsed = read_cfg_file(dump(n));
        return parsed.ok() ? parsed->cells : std::vector<std::uint8_t>{};
    }
    // A file that cannot be read gives an empty list, which does not equal the cells of a good
    // file.
    std::vector<std::uint8_t> cells_of(const QString& file) const {
        const auto parsed = read_cfg_file(file);
        return parsed.ok() ? parsed->cells : std::vector<std::uint8_t>{};
    }

    // Members are destroyed from last to first: the servers go before the bases behind them, and
    // the folder with their files goes last.
    test::TempFiles dir;
    QString cfg;
    std::vector<std::unique_ptr<test::BaseSimProcess>> sims;
    std::vector<std::unique_ptr<test::Ser2NetProcess>> servers;
};

// The steps build on one another: load must find the defaults before save changes them, and
// defaults must come after save to have something to undo.
TEST_F(CliNetworkPort, theLinkCommandsAgreeWithTheBaseBehindTheServer) {
    const QString port = served(base());
    test::CliRun r = test::run_cli(kCli, {"version", "--port", port});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "BX2210-07 SIM 1.0\n");

    const QString loaded = dir.path(QStringLiteral("loaded.cfg"));
    r = test::run_cli(kCli, {"load", "--port", port, loaded});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(cells_of(loaded), cells_of(dir.write("defaults.cfg", test::default_file_with({}))));

    r = test::run_cli(kCli, {"save", "--verify", "--port", port, cfg});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^saved 97 cells\nverified 97 cells in [0-9.]+ s\n$"))
            .match(r.out)
            .hasMatch())
        << r.out.toStdString();
    // The expected side runs a second load into the same file. If that load wrote nothing, the
    // file would still hold the defaults from before, which differ from cfg, and the comparison
    // would fail.
    EXPECT_EQ(cells_of(cfg), [&] {
        // What the base holds now, read back through the server.
        test::run_cli(kCli, {"load", "--port", port, loaded});
        return cells_of(loaded);
    }());

    const QString reset = dir.path(QStringLiteral("reset.cfg"));
    r = test::run_cli(kCli, {"defaults", "--port", port, reset});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(held_by(0), cells_of(reset));
    // Guards the check above: the base and the file must agree on the defaults, not on the
    // configuration saved earlier.
    EXPECT_NE(cells_of(reset), cells_of(cfg));
}

TEST_F(CliNetworkPort, deployProgramsLocalAndNetworkBasesAlike) {
    const QString local = base();
    const QString network = served(base());
    // The third base is made inside the argument list, after the other two, and so has number 2.
    const test::CliRun r = test::run_cli(
        kCli, {"deploy", cfg, "--port", local, "--port", network, "--port", served(base())});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(local + ": verified 97 cells in "));
    EXPECT_TRUE(lines[1].startsWith(network + ": verified 97 cells in "));
    // The dumps show what each base really holds, whatever deploy printed about it.
    for (int n = 0; n < 3; ++n) EXPECT_EQ(held_by(n), cells_of(cfg)) << n;
}

// A COMn that stands for a network port is listed as one.
TEST_F(CliNetworkPort, portsListsTheNetworkPortsCOMnStandsFor) {
    // The process is started by hand to give it an environment of its own; the variable does not
    // reach the other tests.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUAYLINE_COM2"), QStringLiteral("rfc2217://bench-3:7001"));
    p.setProcessEnvironment(env);
    p.start(kCli, {QStringLiteral("ports")});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput())
                    .contains("rfc2217://bench-3:7001\n  port in Quayline: COM2 (QUAYLINE_COM2)\n"
                              "  (a port on a serial device server, RFC 2217)\n"));
}

// A network fault is told with the port's name, exit 1, and never ends in
// "saved" or "verified".
TEST_F(CliNetworkPort, networkFaultsAreToldNeverHidden) {
    // Three different stages fail: nobody listens on the first port, the second accepts the
    // connection but is served without the Telnet filter, and the third name ends in .invalid, a
    // domain reserved never to resolve.
    const QString nobody = QStringLiteral("rfc2217://127.0.0.1:%1").arg(test::free_local_port());
    const QString raw = served(base(), QString());
    const QString nowhere = QStringLiteral("rfc2217://no-such-host.invalid:7001");
    const struct {
        QString port;
        QString says;
    } cases[] = {
        {nobody, nobody + ": the connection was refused (no server listens there)"},
        {raw, raw + ": the server did not answer the COM-PORT option: it is not a Telnet RFC "
                    "2217 port"},
        {nowhere, nowhere + ": the host was not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port.toStdString());
        for (const QStringList& args : {QStringList{"save", "--verify", "--port", c.port, cfg},
                                        QStringList{"version", "--port", c.port}}) {
            const test::CliRun r = test::run_cli(kCli, args);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, QString());
            EXPECT_EQ(r.err.toStdString(), ("quayline-cli: " + c.says + "\n").toStdString());
        }
        const test::CliRun r = test::run_cli(kCli, {"deploy", cfg, "--port", c.port});
        EXPECT_EQ(r.status, 1);
        // deploy reports each port on the standard output, with FAILED after the name. The reason
        // is the same text without its leading port name, and the 2 skips the colon and space
        // after it.
        EXPECT_EQ(r.out.toStdString(),
                  (c.port + ": FAILED: " + c.says.mid(c.port.size() + 2) + "\n").toStdString());
    }
}

// The server stopped in the middle of a save is a hang-up: the save fails.
TEST_F(CliNetworkPort, aServerStoppedMidSaveFailsTheSave) {
    // At 9600 baud the save lasts long enough to be interrupted; at the usual 460800 it could be
    // over before the server is stopped.
    const QString port = served(base(QStringLiteral("9600")));
    QProcess save;
    // Started without waiting for its end, since the server has to be stopped while the save is
    // still running.
    save.start(kCli, {"save", "--verify", "--port", port, cfg});
    ASSERT_TRUE(save.waitForStarted());
    QThread::msleep(700);  // the break is held, the first records cross
    servers.back()->kill();
    ASSERT_TRUE(save.waitForFinished(20000));
    EXPECT_EQ(save.exitCode(), 1);
    const QString out = QString::fromUtf8(save.readAllStandardOutput());
    EXPECT_FALSE(out.contains(QStringLiteral("saved")) || out.contains(QStringLiteral("verified")))
        << out.toStdString();
    const QString err = QString::fromUtf8(save.readAllStandardError());
    // Only the start of the message is compared; the reason that follows the last colon is left
    // open.
    EXPECT_TRUE(err.contains("quayline-cli: " + port + ": the connection was lost: "))
        << err.toStdString();
}

}  // namespace
}  // namespace quayline
