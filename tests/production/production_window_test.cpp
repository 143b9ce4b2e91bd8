// The Production window and the trace of the last exchange, against
// simulated bases on pseudo-terminals, driven headless.
#include "production/production_window.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/cfg_file.h"
#include "link/qt_serial_port.h"
#include "link/serial_connection.h"
#include "link/tracing_port.h"
#include "support/basesim_process.h"
#include "support/cfg_files.h"
#include "support/keys.h"
#include "support/scripted_prompt.h"
#include "support/temp_files.h"
#include "support/widgets.h"

namespace quayline {
namespace {

// Gives each test a configuration file, a scripted prompt and as many simulated bases as it
// starts. The windows are locals of the tests, so they are gone before the prompt and the
// simulators they use.
class ProductionWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::BaseSimProcess::available()) GTEST_SKIP() << "no pseudo-terminals here";
        cfg = dir.write(QStringLiteral("bench.cfg"), test::default_file_with({{0x2E, 0x00}}));
    }
    // Starts one more simulated base and returns the device to open. The fault is split at spaces,
    // so "--version-text QX" reaches the simulator as two arguments.
    QString base(const QString& fault = {}) {
        QStringList args{QStringLiteral("--baud"), QStringLiteral("460800")};
        if (!fault.isEmpty()) args += fault.split(QLatin1Char(' '));
        sims.push_back(std::make_unique<test::BaseSimProcess>());
        return sims.back()->start(args);
    }
    void type_port(ProductionWindow& window, const QString& device) {
        test::child<QLineEdit>(window, "port_edit")->setText(device);
        test::click(window, "add_port_button");
    }
    // Column 0 holds the port, column 1 a progress bar and column 2 the result.
    QString result_of(const ProductionWindow& window, int row) {
        return test::child<QTableWidget>(window, "results")->item(row, 2)->text();
    }

    test::TempFiles dir;
    QString cfg;
    ScriptedPrompt prompt;
    // Each simulator lives until the test ends. The vector holds pointers, so adding another base
    // does not move those already running.
    std::vector<std::unique_ptr<test::BaseSimProcess>> sims;
};

// Runs the event loop until the window's run has ended, or `ms` passed.
bool wait_for_run(ProductionWindow& window, int ms) {
    QEventLoop loop;
    QObject::connect(&window, &ProductionWindow::run_finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // The loop is entered only while a run is on: for a run already over, the signal would not
    // come again and the wait would last the whole time limit.
    if (window.running()) loop.exec();
    return !window.running();
}

// Each call makes a new port owned by its caller, so bases programmed in the same run do not share
// one.
Deployment::PortMaker qt_ports() {
    return [] { return std::make_unique<QtSerialPort>(); };
}

TEST_F(ProductionWindowTest, programsEveryChosenPortAndKeepsTheLog) {
    const QString good = base();
    // This base fails on purpose, to show that one failure neither stops the other base nor counts
    // as verified.
    const QString refusing = base(QStringLiteral("--refuse-save"));
    ProductionWindow window(prompt, LineSettings{}, qt_ports());
    window.show();
    prompt.answer_file(cfg);
    test::click(window, "browse_file_button");
    EXPECT_EQ(test::child<QLineEdit>(window, "file_edit")->text(), cfg);
    type_port(window, good);
    type_port(window, refusing);
    const QString log = dir.path(QStringLiteral("bench.csv"));
    test::child<QLineEdit>(window, "log_edit")->setText(log);

    test::click(window, "start_button");
    ASSERT_TRUE(window.running());
    // The window stays while bases are being programmed.
    EXPECT_FALSE(test::child(window, "close_button")->isEnabled());
    EXPECT_FALSE(test::child(window, "start_button")->isEnabled());
    // Escape reaches a dialog as reject(), so the disabled Close button alone would not keep the
    // window open.
    window.reject();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(test::child<QLabel>(window, "log_label")->text(), "Log: " + log);

    ASSERT_TRUE(wait_for_run(window, 20000));
    auto* rows = test::child<QTableWidget>(window, "results");
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->item(0, 0)->text(), good);
    // The time taken varies from run to run, so only the text before it is compared.
    EXPECT_TRUE(result_of(window, 0).startsWith(QStringLiteral("verified 97 cells in ")))
        << result_of(window, 0).toStdString();
    EXPECT_EQ(qobject_cast<QProgressBar*>(rows->cellWidget(0, 1))->value(), 100);
    EXPECT_EQ(result_of(window, 1), QStringLiteral("FAILED: Comunication error, Try again"));
    EXPECT_EQ(test::child<QLabel>(window, "summary_label")->text(), "1 of 2 bases verified");
    EXPECT_TRUE(test::child(window, "close_button")->isEnabled());

    const QList<QByteArray> lines = dir.read(QStringLiteral("bench.csv")).split('\n');
    ASSERT_EQ(lines.size(), 4);  // header, two bases, the end of the last line
    EXPECT_TRUE(lines[0].startsWith("time,port,device,"));
    // Either base may come first in the log, so both lines are tried; the table rows, in contrast,
    // follow the order in which the ports were added.
    EXPECT_TRUE(lines[1].contains(",verified,") || lines[2].contains(",verified,"));
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(ProductionWindowTest, refusesToStartWithoutWhatItNeeds) {
    const QString device = base();
    ProductionWindow window(prompt, LineSettings{}, qt_ports());
    // The cases build on each other in one window and must run in this order: the first has
    // nothing filled in, the second adds the file, the third adds the ports. Each step removes the
    // previous complaint and brings up the next.
    const struct {
        std::function<void()> set_up;
        QString text;
    } cases[] = {
        {[] {}, QStringLiteral("Choose the configuration file to program.")},
        {[&] { test::child<QLineEdit>(window, "file_edit")->setText(cfg); },
         QStringLiteral("Choose at least one port.")},
        {[&] {
             type_port(window, device);
             // The same device reached through a link of its own.
             const QString link = dir.path(QStringLiteral("tty-link"));
             // Two different names lead to one device here, so comparing the names as typed would
             // not find the repeat. The message gives the second name, the link.
             QFile::link(device, link);
             type_port(window, link);
         },
         QStringLiteral("The port %1 is named twice.").arg(dir.path(QStringLiteral("tty-link")))},
    };
    for (const auto& c : cases) {
        prompt.clear();
        c.set_up();
        test::click(window, "start_button");
        ASSERT_EQ(prompt.messages().size(), 1u);
        EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Production"));
        EXPECT_EQ(prompt.messages()[0].text, c.text);
        EXPECT_FALSE(window.running());
    }
}

// No button is the window's default: Enter in a field or the list opens no
// dialog and starts nothing; in the port field it adds the port, once.
TEST_F(ProductionWindowTest, enterInAFieldPressesNoButton) {
    ProductionWindow window(prompt, LineSettings{}, qt_ports());
    test::show_active(window);
    // Qt makes push buttons in a dialog auto-default, which would let Enter in a field click one
    // of them.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    test::child<QLineEdit>(window, "file_edit")->setText(cfg);
    auto* ports = test::child<QListWidget>(window, "ports_list");
    // The list may already hold ports when the window opens, so the count is compared with this
    // starting value and not with zero.
    const int listed = ports->count();
    test::child<QLineEdit>(window, "port_edit")->setText(QStringLiteral("/dev/ttyTEST9"));
    // The count is checked after all four fields have had Enter, so one more entry means that
    // port_edit added its port once and the others added none.
    for (const char* field : {"log_edit", "file_edit", "ports_list", "port_edit"}) {
        test::child<QWidget>(window, field)->setFocus(Qt::TabFocusReason);
        test::press(Qt::Key_Return);
        EXPECT_TRUE(prompt.events().empty()) << field;
        EXPECT_FALSE(window.running()) << field;
        EXPECT_TRUE(window.isVisible()) << field;
    }
    EXPECT_EQ(ports->count(), listed + 1);
    // On a button, Enter presses it.
    test::child<QWidget>(window, "browse_log_button")->setFocus(Qt::TabFocusReason);
    // Cancelling is enough: the test needs to see only that the button asked for a file to save
    // to.
    prompt.answer_cancel();
    test::press(Qt::Key_Return);
    ASSERT_EQ(prompt.events().size(), 1u);
    EXPECT_EQ(prompt.events()[0].kind, ScriptedPrompt::Kind::SaveFile);
}

TEST_F(ProductionWindowTest, theTraceHoldsTheLastExchangeOnly) {
    const QString device = base(QStringLiteral("--version-text QX"));
    QtSerialPort port;
    // The trace wraps the real port, and the connection is given trace.port(), so everything sent
    // or received passes through the trace. The declaration order matters: the connection goes
    // first, then the trace, then the port.
    ExchangeTrace trace(port);
    LinkSettings settings;
    settings.port = 1;
    // The port number is ignored and the simulator's device is always returned.
    SerialConnection link(trace.port(), settings, [device](int) { return device; });
    struct Quiet : TransferObserver {
        void transfer_started() override {}
        void cell_transferred(int) override {}
        void transfer_finished() override {}
    } quiet;
    // The load comes first to leave an older exchange behind, which the version request must then
    // replace.
    ASSERT_TRUE(link.load(quiet).outcome.ok());
    ASSERT_TRUE(link.version(quiet).ok());
    const QStringList lines = trace.lines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("---  open ") + device));
    // Times count from the opening, which gives its time of day.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ +\\d+\\.\\d ms  ---  open .*: ok, at "
                                                  "\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                    .match(lines.first())
                    .hasMatch())
        << lines.first().toStdString();
    // QRBVE, then the version's pairs: STX, "QX", ETX.
    EXPECT_TRUE(trace.text().contains(QStringLiteral("PC>  51 52 42 56 45\n")));
    // These bytes spell QRBLO in ASCII. Their absence shows that the earlier load is no longer in
    // the trace.
    EXPECT_FALSE(trace.text().contains(QStringLiteral("PC>  51 52 42 4C 4F")));
    // The connection object still exists at this point, so the close comes from the end of the
    // exchange and not from its destructor.
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("---  close")));
}

}  // namespace
}  // namespace quayline
