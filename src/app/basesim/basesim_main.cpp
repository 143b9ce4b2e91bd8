// quayline-basesim: a simulated base station on a pseudo-terminal, for trying
// Quayline without hardware and for the end-to-end tests. The first line of
// standard output is the device to open.
#include <sys/socket.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>

#include "app/basesim/paced_line.h"
#include "core/cfg_file.h"
#include "link/base_simulator.h"
#include "link/port_names.h"
#include "platform/pty.h"

namespace {

int signal_pipe[2] = {-1, -1};

void on_signal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signal_pipe[1], &c, 1);
}

struct Fault {
    const char* option;
    quayline::BaseFault fault;
    bool takes_cell;
};
constexpr Fault kFaults[] = {
    {"no-answer", quayline::BaseFault::NoAnswer, false},
    {"no-stx", quayline::BaseFault::NoStx, false},
    {"silent-after", quayline::BaseFault::SilentAfter, true},
    {"wrong-echo", quayline::BaseFault::WrongEcho, true},
    {"dc1-dc3", quayline::BaseFault::Dc1Dc3, false},
    {"refuse-save", quayline::BaseFault::RefuseSave, false},
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A simulated base station on a pseudo-terminal."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("config"), QStringLiteral("Start from the cells of a .cfg file."),
         QStringLiteral("FILE")},
        {QStringLiteral("version-text"), QStringLiteral("The firmware version to report."),
         QStringLiteral("TEXT")},
        {QStringLiteral("baud"), QStringLiteral("Line speed to pace at (default 9600, 8N2)."),
         QStringLiteral("N"), QStringLiteral("9600")},
        {QStringLiteral("dump"), QStringLiteral("Write the memory as a .cfg file on exit."),
         QStringLiteral("FILE")},
        {QStringLiteral("no-answer"), QStringLiteral("Fault: answer nothing.")},
        {QStringLiteral("no-stx"), QStringLiteral("Fault: answer, but never send STX.")},
        {QStringLiteral("silent-after"), QStringLiteral("Fault: go silent after N cells."),
         QStringLiteral("N")},
        {QStringLiteral("wrong-echo"), QStringLiteral("Fault: echo a wrong value at save cell N."),
         QStringLiteral("N")},
        {QStringLiteral("dc1-dc3"), QStringLiteral("Fault: send DC1 and DC3 before STX.")},
        {QStringLiteral("refuse-save"), QStringLiteral("Fault: refuse every save.")},
    });
    parser.process(app);

    quayline::BaseSimOptions options;
    int faults = 0;
    for (const Fault& f : kFaults) {
        const QString name = QLatin1String(f.option);
        if (!parser.isSet(name)) continue;
        ++faults;
        options.fault = f.fault;
        if (f.takes_cell) {
            bool ok = false;
            options.fault_cell = parser.value(name).toInt(&ok);
            if (!ok || options.fault_cell < 0) {
                err << "quayline-basesim: --" << name << " needs a cell count\n";
                return 2;
            }
        }
    }
    if (faults > 1) {
        err << "quayline-basesim: one fault at a time\n";
        return 2;
    }
    if (parser.isSet(QStringLiteral("version-text")))
        options.version_text = parser.value(QStringLiteral("version-text"));

    bool baud_ok = false;
    const int baud = parser.value(QStringLiteral("baud")).toInt(&baud_ok);
    if (!baud_ok || baud <= 0) {
        err << "quayline-basesim: --baud needs a positive number\n";
        return 2;
    }
    const auto line = quayline::parse_line_settings(QStringLiteral("%1,N,8,2").arg(baud));
    const double char_ms = quayline::bits_per_character(*line) * 1000.0 / baud;

    std::vector<int> memory = quayline::BaseSimulator::default_memory();
    if (parser.isSet(QStringLiteral("config"))) {
        const QString path = parser.value(QStringLiteral("config"));
        const auto parsed = quayline::read_cfg_file(path);
        if (!parsed.ok()) {
            err << "quayline-basesim: " << path << ": " << parsed.reason() << "\n";
            return 2;
        }
        memory.assign(parsed->cells.begin(), parsed->cells.end());
    }
    quayline::BaseSimulator base(std::move(memory), options);

    quayline::PseudoTerminal pty;
    if (const QString error = pty.open(); !error.isEmpty()) {
        err << "quayline-basesim: " << error << "\n";
        return 1;
    }
    quayline::PacedLine paced(pty.master_fd(), char_ms, base);

    // SIGTERM and SIGINT end the event loop, so the dump is written.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_pipe) != 0) return 1;
    QSocketNotifier signals_in(signal_pipe[0], QSocketNotifier::Read);
    QObject::connect(&signals_in, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);

    out << pty.slave_path() << Qt::endl;
    const int status = QCoreApplication::exec();

    if (parser.isSet(QStringLiteral("dump"))) {
        quayline::AppState state;
        const auto& cells = base.memory();
        for (std::size_t i = 0; i < cells.size(); ++i)
            state.cfg_image.set(static_cast<int>(i), cells[i]);
        state.cfg_size = static_cast<int>(cells.size());
        const QString path = parser.value(QStringLiteral("dump"));
        if (const auto written = quayline::write_cfg_file(state, path); !written.ok()) {
            const QString& error = written.reason();
            err << "quayline-basesim: " << path << ": " << error << "\n";
            return 1;
        }
    }
    return status;
}
