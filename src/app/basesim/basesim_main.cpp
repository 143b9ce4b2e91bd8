// quayline-basesim: a simulated base station on a pseudo-terminal, for trying
// Quayline without hardware and for the end-to-end tests. The first line of
// standard output is the device to open. With --keyboard it sits in an X
// server's keyboard line instead, and the first line names the display.
#include <sys/socket.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>

#include "app/basesim/paced_line.h"
#ifdef QUAYLINE_HAVE_X11
#include "app/basesim/keyboard_base.h"
#endif
#include "core/cfg_file.h"
#include "link/port_names.h"
#include "platform/file_replace.h"
#include "platform/pty.h"
#include "simulators/base_simulator.h"
#include "simulators/keyboard_base_simulator.h"

namespace {

// The handler writes to end 1 and the event loop watches end 0; both stay -1 until
// quit_on_signals() has made the pair.
int signal_pipe[2] = {-1, -1};

// Runs in signal context, where few calls are allowed, so it does no more than a write(), which is
// one of them. The byte wakes the event loop, and quitting happens there. A failed write is
// ignored because nothing could be reported from here.
void on_signal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signal_pipe[1], &c, 1);
}

// Ties an option of the serial line to the fault it selects. With takes_cell set, main() reads the
// option's value into fault_cell.
struct Fault {
    const char* option;
    quayline::BaseFault fault;
    bool takes_cell;
};
// run_keyboard() walks this table too and refuses what it finds, apart from NoAnswer and
// RefuseSave. A new entry is therefore serial-only by default, and its name must also be
// registered with the parser in main().
constexpr Fault kFaults[] = {
    {"no-answer", quayline::BaseFault::NoAnswer, false},
    {"no-stx", quayline::BaseFault::NoStx, false},
    {"silent-after", quayline::BaseFault::SilentAfter, true},
    {"wrong-echo", quayline::BaseFault::WrongEcho, true},
    {"dc1-dc3", quayline::BaseFault::Dc1Dc3, false},
    {"refuse-save", quayline::BaseFault::RefuseSave, false},
    {"store-wrong", quayline::BaseFault::StoreWrong, true},
};

// The faults of a base in the keyboard line.
struct KeyboardFault {
    const char* option;
    quayline::KeyboardBaseFault fault;
    // When set, the option's value goes through count_option() into fault_count.
    bool takes_count;
};
// A name that appears only here must also be in the list of keyboard-only names in main(), or a
// serial run would accept the option and ignore it.
constexpr KeyboardFault kKeyboardFaults[] = {
    {"no-answer", quayline::KeyboardBaseFault::NoAnswer, false},
    {"refuse-save", quayline::KeyboardBaseFault::RefuseSave, false},
    {"wrong-check", quayline::KeyboardBaseFault::WrongCheck, false},
    {"stop-after", quayline::KeyboardBaseFault::StopTyping, true},
    {"odd-version", quayline::KeyboardBaseFault::OddVersion, false},
};

// A number option: its value, or -1 (after a message) when it is not one.
int count_option(const QCommandLineParser& parser, const QString& name, QTextStream& err) {
    // Negative numbers are refused as well, which keeps -1 free as the error mark: "250" gives
    // 250, while "-3" and "2x" both give -1.
    bool ok = false;
    const int n = parser.value(name).toInt(&ok);
    if (ok && n >= 0) return n;
    err << "quayline-basesim: --" << name << " needs a number\n";
    return -1;
}

// Writes the memory as a configuration file; 0, or the exit status.
int dump_memory(const std::vector<int>& cells, const QString& path, QTextStream& err) {
    // A fresh state in which just the cells and their count are filled in; whatever else it holds
    // keeps its defaults.
    quayline::AppState state;
    for (std::size_t i = 0; i < cells.size(); ++i)
        state.cfg_image.set(static_cast<int>(i), cells[i]);
    state.cfg_size = static_cast<int>(cells.size());
    if (const auto written = quayline::write_cfg_file(state, path); !written.ok()) {
        err << "quayline-basesim: " << path << ": " << written.reason() << "\n";
        return 1;
    }
    return 0;
}

// SIGTERM and SIGINT end the event loop, so the dump is written.
bool quit_on_signals(QCoreApplication& app) {
    // The order matters: the pair must exist before a handler can write to it, so the handlers are
    // installed last.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_pipe) != 0) return false;
    // The application owns the notifier. A signal that comes before exec() is not lost, since its
    // byte waits in the socket until the loop starts watching.
    auto* signals_in = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, &app);
    QObject::connect(signals_in, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
    return true;
}

// Returns 2 for options that don't fit, 1 when the line or the dump fails, and otherwise the
// status of the event loop.
int run_keyboard(QCoreApplication& app, const QCommandLineParser& parser, std::vector<int> memory,
                 QTextStream& out, QTextStream& err) {
    quayline::KeyboardBaseOptions options;
    int faults = 0;
    // Goes through the whole table instead of stopping at the first match, so that a second fault
    // is counted and refused below.
    for (const KeyboardFault& f : kKeyboardFaults) {
        const QString name = QLatin1String(f.option);
        if (!parser.isSet(name)) continue;
        ++faults;
        options.fault = f.fault;
        // The value is stored and tested in one step; count_option() has already printed the
        // message when it is negative.
        if (f.takes_count && (options.fault_count = count_option(parser, name, err)) < 0) return 2;
    }
    // NoAnswer and RefuseSave are let through because the keyboard table has options of the same
    // names, which the loop above has handled.
    for (const Fault& f : kFaults) {
        if (parser.isSet(QLatin1String(f.option)) && f.fault != quayline::BaseFault::NoAnswer &&
            f.fault != quayline::BaseFault::RefuseSave) {
            err << "quayline-basesim: --" << f.option << " is a fault of the serial line\n";
            return 2;
        }
    }
    if (faults > 1) {
        err << "quayline-basesim: one fault at a time\n";
        return 2;
    }
    if (parser.isSet(QStringLiteral("version-text")))
        options.version_text = parser.value(QStringLiteral("version-text"));
    // All three are read before the test, so each bad value gets its own message. Zero is
    // accepted.
    const int type_ms = count_option(parser, QStringLiteral("type-ms"), err);
    options.restart_ms = count_option(parser, QStringLiteral("restart-ms"), err);
    options.store_ms = count_option(parser, QStringLiteral("store-ms"), err);
    if (type_ms < 0 || options.restart_ms < 0 || options.store_ms < 0) return 2;

#ifdef QUAYLINE_HAVE_X11
    // Must outlive the line, which keeps a reference to it; declared first, it is destroyed last.
    quayline::KeyboardBaseSimulator base(std::move(memory), options);
    auto line = quayline::X11KeyboardBase::open(base, type_ms);
    if (!line) {
        err << "quayline-basesim: " << line.reason() << "\n";
        return 1;
    }
    // Comes before the line is announced: a script may send SIGTERM as soon as it has read the
    // name, and the dump must still be written.
    if (!quit_on_signals(app)) return 1;
    // Qt::endl also flushes, which a reader waiting on a pipe depends on.
    out << "keyboard " << (*line)->display_name() << Qt::endl;
    const int status = QCoreApplication::exec();
    // The simulator's memory is read after the loop has ended, so the file holds the final cells.
    // A failed dump takes the place of the loop's status.
    if (parser.isSet(QStringLiteral("dump"))) {
        if (const int failed =
                dump_memory(base.memory(), parser.value(QStringLiteral("dump")), err))
            return failed;
    }
    return status;
#else
    // The options have been checked by now, so a bad one gives status 2 even in a build without
    // X11.
    Q_UNUSED(app);
    Q_UNUSED(memory);
    Q_UNUSED(out);
    err << "quayline-basesim: built without X11, so without --keyboard\n";
    return 1;
#endif
}

}  // namespace

// Settles the starting memory first, as both kinds of line need it, then hands over to
// run_keyboard() or sets up the serial line itself. Bad input ends with status 2, a failure of the
// system with 1.
int main(int argc, char* argv[]) {
    quayline::report_file_size_limit_as_write_failure();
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
        {QStringLiteral("store-wrong"),
         QStringLiteral("Fault: echo save cell N right, but store it wrong."), QStringLiteral("N")},
        {QStringLiteral("keyboard"),
         QStringLiteral("Sit in the keyboard line of the X server of DISPLAY instead: read the "
                        "lock indicators, type the answers into the focused window.")},
        {QStringLiteral("wrong-check"),
         QStringLiteral("Keyboard fault: type a configuration with a wrong check byte.")},
        {QStringLiteral("stop-after"),
         QStringLiteral("Keyboard fault: stop typing for good after N characters."),
         QStringLiteral("N")},
        {QStringLiteral("odd-version"),
         QStringLiteral("Keyboard fault: type the version without its last digit.")},
        {QStringLiteral("type-ms"), QStringLiteral("Keyboard: pause between typed characters."),
         QStringLiteral("MS"), QStringLiteral("2")},
        {QStringLiteral("restart-ms"),
         QStringLiteral("Keyboard: time to restart with the defaults."), QStringLiteral("MS"),
         QStringLiteral("1000")},
        {QStringLiteral("store-ms"), QStringLiteral("Keyboard: time to store a save."),
         QStringLiteral("MS"), QStringLiteral("200")},
    });
    // Ends the program itself for --help and for unknown options, so the code below sees only
    // options from the list above.
    parser.process(app);

    std::vector<int> memory = quayline::BaseSimulator::default_memory();
    if (parser.isSet(QStringLiteral("config"))) {
        const QString path = parser.value(QStringLiteral("config"));
        const auto parsed = quayline::read_cfg_file(path);
        if (!parsed.ok()) {
            err << "quayline-basesim: " << path << ": " << parsed.reason() << "\n";
            return 2;
        }
        // Replaces the default memory altogether: the base then has as many cells as the file, not
        // the file's cells laid over the defaults.
        memory.assign(parsed->cells.begin(), parsed->cells.end());
    }
    // Branches off before the serial checks, so --baud is not looked at with --keyboard.
    if (parser.isSet(QStringLiteral("keyboard")))
        return run_keyboard(app, parser, std::move(memory), out, err);

    // The counterpart of the check in run_keyboard(): a fault that this line cannot show is
    // refused rather than ignored.
    for (const char* keyboard_only : {"wrong-check", "stop-after", "odd-version"}) {
        if (parser.isSet(QLatin1String(keyboard_only))) {
            err << "quayline-basesim: --" << keyboard_only << " is a fault of the keyboard line\n";
            return 2;
        }
    }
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
            // Cell 0 is valid, so only negative numbers and text that is no number are turned
            // away.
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
    // Zero must be refused too, because the speed is a divisor below.
    if (!baud_ok || baud <= 0) {
        err << "quayline-basesim: --baud needs a positive number\n";
        return 2;
    }
    // The time one character takes on the wire, in milliseconds. At 9600 baud with 11 bits a
    // character (start, 8 data, 2 stop) it is 11 * 1000 / 9600, about 1.15.
    const double char_ms =
        quayline::bits_per_character(quayline::LineSettings{.baud = baud}) * 1000.0 / baud;

    // The base, the terminal and the paced line are declared in this order because the last uses
    // the other two; they are destroyed in reverse.
    quayline::BaseSimulator base(std::move(memory), options);

    quayline::PseudoTerminal pty;
    if (const QString error = pty.open(); !error.isEmpty()) {
        err << "quayline-basesim: " << error << "\n";
        return 1;
    }
    quayline::PacedLine paced(pty.master_fd(), char_ms, base);

    // In place before the path is printed, so a caller that reads the path and signals at once
    // still gets its dump.
    if (!quit_on_signals(app)) return 1;

    out << pty.slave_path() << Qt::endl;
    const int status = QCoreApplication::exec();

    if (parser.isSet(QStringLiteral("dump")))
        if (const int failed =
                dump_memory(base.memory(), parser.value(QStringLiteral("dump")), err))
            return failed;
    return status;
}
