// The link through Qt's serial port against the simulated base on a
// pseudo-terminal, as a user without hardware runs it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include "core/cfg_file.h"
#include "core/param_table.h"
#include "link/link_flow.h"
#include "link/no_progress.h"
#include "link/qt_serial_port.h"
#include "link/recording_connection.h"
#include "link/serial_connection.h"
#include "support/basesim_process.h"
#include "support/cli_run.h"
#include "support/scripted_prompt.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

// Fast unless a test is about the timing: the pacing is not what is tested.
const QString kFastBaud = QStringLiteral("460800");

// start() builds serial and link, so both are null until a test calls it. They are declared last
// and therefore destroyed first, before the state, prompt, port and host they were constructed
// with.
class BaseSimDevice : public ::testing::Test {
protected:
    void start(QStringList args) {
        if (!test::BaseSimProcess::available()) GTEST_SKIP() << "no pseudo-terminals here";
        args << QStringLiteral("--dump") << dump_path() << QStringLiteral("--baud") << kFastBaud;
        device = sim.start(args);
        ASSERT_TRUE(device.startsWith(QStringLiteral("/dev/"))) << device.toStdString();
        // A fresh state keeps cells and sizes loaded under an earlier simulator from making a
        // later load look successful when start() runs again in the same test.
        state = AppState{};
        state.link_settings.port = 1;
        // The lambda ignores the port number and returns its own copy of the device path, which is
        // how port 1 comes to mean the simulator's pseudo-terminal.
        serial = std::make_unique<SerialConnection>(port, state.link_settings,
                                                    [d = device](int) { return d; });
        link = std::make_unique<LinkFlow>(state, prompt, host, *serial, keyboard);
    }
    // Stops the simulator and reads the memory it dumped.
    std::vector<std::uint8_t> stop_and_read_dump() {
        sim.stop();
        const auto parsed = read_cfg_file(dump_path());
        EXPECT_TRUE(parsed.ok()) << parsed.reason().toStdString();
        // A dump that cannot be parsed records a failure and yields an empty vector, so callers
        // check the size before they index it.
        return parsed.ok() ? parsed->cells : std::vector<std::uint8_t>{};
    }
    QString dump_path() const { return dir.path(QStringLiteral("dump.cfg")); }
    void TearDown() override { sim.stop(); }
    // With zero or several boxes the result is a count such as "(2 boxes)", so a comparison with
    // an expected text fails and shows how many there were.
    QString only_message() {
        const auto boxes = prompt.messages();
        return boxes.size() == 1 ? boxes[0].text : QStringLiteral("(%1 boxes)").arg(boxes.size());
    }

    test::TempFiles dir;
    test::BaseSimProcess sim;
    QString device;
    AppState state;
    ScriptedPrompt prompt;
    QtSerialPort port;
    HeadlessFlowHost host;
    test::RecordingConnection keyboard;
    std::unique_ptr<SerialConnection> serial;
    std::unique_ptr<LinkFlow> link;
};

TEST_F(BaseSimDevice, loadEditSaveAndTheBaseHoldsTheImage) {
    start({});
    ASSERT_TRUE(link->check_before_exchange());
    link->load_from_base();
    ASSERT_TRUE(prompt.messages().empty()) << only_message().toStdString();
    ASSERT_EQ(state.cfg_size, kDefaultCfgSize);
    EXPECT_TRUE(state.cfg_loaded);

    // Flipping a bit makes this cell differ from what was loaded whatever the base held, so the
    // dump can match only if the save really wrote it.
    state.cfg_image.set(0x2E, state.cfg_image.value(0x2E) ^ 0x02);
    state.cfg_image.set(0x50, 0xA7);
    EXPECT_TRUE(link->save_to_base());
    EXPECT_TRUE(prompt.messages().empty()) << only_message().toStdString();

    const auto dumped = stop_and_read_dump();
    ASSERT_EQ(static_cast<int>(dumped.size()), kDefaultCfgSize);
    // Comparing the whole image, not just the two edited cells, also catches a save that shifts or
    // damages their neighbours.
    for (int i = 0; i < kDefaultCfgSize; ++i) EXPECT_EQ(dumped[i], state.cfg_image.value(i)) << i;
}

TEST_F(BaseSimDevice, defaultsAndVersion) {
    const QString cfg = dir.write(QStringLiteral("start.cfg"), QByteArray(" 9 \r\n 8 \r\n"));
    start({QStringLiteral("--config"), cfg, QStringLiteral("--version-text"),
           QStringLiteral("QX 3.1")});
    ASSERT_TRUE(link->read_base_version());
    EXPECT_EQ(state.base_version_text, QStringLiteral("QX 3.1"));

    // No load has run in this test, so the size is set by hand to the two cells of start.cfg. The
    // loop below then reads far past cell 1, which passes only if the defaults replaced the image.
    state.cfg_size = 2;
    NoProgress quiet;
    ASSERT_TRUE(link->restore_base_defaults(quiet));
    EXPECT_EQ(prompt.messages().size(), 1u);  // "Return to Default"
    const auto defaults = default_configuration();
    for (int i = 0; i < kDefaultCfgSize; ++i) ASSERT_EQ(state.cfg_image.value(i), defaults[i]);
}

TEST_F(BaseSimDevice, quickFaults) {
    const struct {
        const char* option;
        const char* value;
        bool save;
        QString text;  // empty: succeeds
    } cases[] = {
        {"--dc1-dc3", nullptr, false, QString()},
        {"--wrong-echo", "4", true, kTryAgain},
        {"--refuse-save", nullptr, true, kTryAgain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // gtest calls TearDown once, after the whole loop, so the previous case's simulator is
        // stopped here before the next one starts. Clearing the prompt matters too, since
        // only_message() would count boxes from earlier cases.
        TearDown();
        prompt.clear();
        QStringList args{QLatin1String(c.option)};
        if (c.value) args << QLatin1String(c.value);
        start(args);
        link->load_from_base();
        if (c.save) {
            // The load has to succeed despite the fault option, otherwise the failed save below
            // would prove nothing about saving.
            ASSERT_EQ(state.cfg_size, kDefaultCfgSize);
            state.cfg_image.set(7, 0x99);
            EXPECT_FALSE(link->save_to_base());
            EXPECT_EQ(only_message(), c.text);
            const auto dumped = stop_and_read_dump();
            ASSERT_GT(dumped.size(), 7u);
            EXPECT_NE(dumped[7], 0x99);  // nothing stored
        } else {
            EXPECT_TRUE(prompt.messages().empty());
            EXPECT_EQ(state.cfg_size, kDefaultCfgSize);
        }
    }
}

// Each of these waits out a whole five-second deadline.
class SilentBase : public BaseSimDevice, public ::testing::WithParamInterface<const char*> {};

TEST_P(SilentBase, failsWithBaseNotConnected) {
    // "--silent-after 10" becomes two arguments here, while "--no-stx" stays one.
    QStringList args = QString::fromLatin1(GetParam()).split(QLatin1Char(' '));
    start(args);
    link->load_from_base();
    EXPECT_EQ(only_message(), kNotConnected);
    EXPECT_FALSE(state.cfg_loaded);
    EXPECT_FALSE(port.is_open());
}

INSTANTIATE_TEST_SUITE_P(Faults, SilentBase,
                         ::testing::Values("--no-answer", "--no-stx", "--silent-after 10"));

// The simulator vanishing mid-load hangs the line up under Qt's serial port:
// the load ends with the communication message long before the five-second
// wait for the next pair would have run out.
TEST_F(BaseSimDevice, aLineThatHangsUpEndsTheLoadAtOnce) {
    start({QStringLiteral("--silent-after"), QStringLiteral("10")});
    QElapsedTimer since_hang_up;
    // The timer fires inside the event loop that load_from_base() runs while it waits. The base
    // has gone silent by then, so the kill finds the load still pending.
    QTimer::singleShot(300, [this, &since_hang_up] {
        sim.kill();
        since_hang_up.start();
    });
    link->load_from_base();
    // Still invalid if the load returned before the 300 ms were up; the elapsed time would then
    // mean nothing.
    ASSERT_TRUE(since_hang_up.isValid());
    // A load that sat out the five seconds would end roughly 4700 ms after the kill, so 2500
    // separates the two outcomes with room for a slow machine.
    EXPECT_LT(since_hang_up.elapsed(), 2500);
    EXPECT_EQ(only_message(), kNotConnected);
    EXPECT_FALSE(state.cfg_loaded);
    EXPECT_FALSE(port.is_open());
}

TEST_F(BaseSimDevice, cliRoundTripAndTrace) {
    start({});
    QProcess cli;
    const QString out = dir.path(QStringLiteral("out.cfg"));
    cli.start(QStringLiteral(QUAYLINE_CLI),
              {QStringLiteral("load"), QStringLiteral("--port"), device, QStringLiteral("--trace"),
               QStringLiteral("--settings"), QStringLiteral("%1,N,8,2").arg(kFastBaud), out});
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // The message streamed after the exit code check is evaluated only when that check fails, so
    // on success the error output is still unread here.
    const QString trace = QString::fromLocal8Bit(cli.readAllStandardError());
    EXPECT_TRUE(trace.contains(QStringLiteral("PC>  51 52 42 4C 4F"))) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral("PC<  00 02"))) << trace.toStdString();
    const auto parsed = read_cfg_file(out);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(static_cast<int>(parsed->cells.size()), kDefaultCfgSize);

    // Both commands reuse the file the load wrote and the same QProcess, which can start again
    // because the previous run has finished.
    for (const QString& command : {QStringLiteral("save"), QStringLiteral("defaults")}) {
        cli.start(QStringLiteral(QUAYLINE_CLI), {command, QStringLiteral("--port"), device, out});
        ASSERT_TRUE(cli.waitForFinished(20000));
        EXPECT_EQ(cli.exitCode(), 0)
            << command.toStdString() << cli.readAllStandardError().toStdString();
    }

    // A device that does not exist: the program's message, exit status 1.
    cli.start(QStringLiteral(QUAYLINE_CLI), {QStringLiteral("version"), QStringLiteral("--port"),
                                             dir.path(QStringLiteral("nothing"))});
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(cli.readAllStandardError().contains("Sorry, can't open COM1"));
}

// Arguments the link commands cannot run with: each is named, exit status 2,
// and no device is touched.
TEST(CliLinkArguments, badArgumentsAreNamed) {
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{"version", "--port"}, "--port needs a value"},
        {{"version", "--port", "/dev/null", "--settings"}, "--settings needs a value"},
        {{"version", "--port", "/dev/null", "--speed", "9600"}, "unknown option --speed"},
        {{"load", "--port", "/dev/null"}, "usage: load --port DEVICE"},
        {{"version", "--port", "/dev/null", "--settings", "9600,X,8,2"},
         "bad line settings '9600,X,8,2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const auto r = test::run_cli(QStringLiteral(QUAYLINE_CLI), c.args);
        // Status 2 sets bad arguments apart from a device that fails to open, which gives 1.
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}

}  // namespace
}  // namespace quayline
