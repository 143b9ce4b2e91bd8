// Times a full load and a full save against quayline-basesim at 9600 baud,
// through Qt's serial port on a pseudo-terminal. Not a test: it prints the
// figures, it does not judge them.
//
//   build/bench/link_bench [--baud N] [--rounds N]
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <cstdio>

#include "core/param_table.h"
#include "link/keyboard_connection.h"
#include "link/link_flow.h"
#include "link/port_names.h"
#include "link/qt_serial_port.h"
#include "link/serial_connection.h"
#include "support/quiet_prompt.h"

namespace {

using namespace quayline;

// Counts the characters that cross the line in each direction.
class CountingPort : public SerialPort {
public:
    // Passes the inner port's signals on as its own, so a listener connected to this object hears
    // of data and failures. The inner port is held by reference and must outlive it.
    explicit CountingPort(SerialPort& inner) : inner_(inner) {
        connect(&inner_, &SerialPort::data_arrived, this, &SerialPort::data_arrived);
        connect(&inner_, &SerialPort::failed, this, &SerialPort::failed);
    }
    PortOpenError open(const QString& d, const LineSettings& s) override {
        return inner_.open(d, s);
    }
    bool is_open() const override { return inner_.is_open(); }
    void close() override { inner_.close(); }
    bool set_break(bool on) override { return inner_.set_break(on); }
    qint64 bytes_waiting() const override { return inner_.bytes_waiting(); }
    // Counts the bytes really returned, which can be fewer than max.
    QByteArray read(qint64 max) override {
        const QByteArray b = inner_.read(max);
        received += b.size();
        return b;
    }
    // Counted before the inner write, so a refused write is included.
    bool write(const QByteArray& b) override {
        sent += b.size();
        return inner_.write(b);
    }
    qint64 sent = 0;
    qint64 received = 0;

private:
    SerialPort& inner_;
};

// User and system time of this process in milliseconds: 1 s and 250000 µs make 1250. RUSAGE_SELF
// leaves out child processes, so the simulator's work is not in it.
double cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The wall and CPU times are measured; the wire time is worked out from the character count, and
// the pauses from the configured timings.
struct Figures {
    double wall_ms = 0, pauses_ms = 0, wire_ms = 0, cpu_ms = 0;
    qint64 chars = 0;
};

// With a wall time of 2600 ms, pauses of 500 and a wire time of 2000, the ratios are 1.300 and
// 1.050. The second shows the overhead that the fixed pauses do not explain.
void print(QTextStream& out, const char* what, const Figures& f) {
    const double exchange = f.wall_ms - f.pauses_ms;
    out << QStringLiteral(
               "%1  wall %2 ms (fixed pauses %3 ms)  wire %4 ms for %5 chars  "
               "ratio %6 (without the pauses %7)  cpu %8 ms = %9 % of wall\n")
               .arg(QLatin1String(what))
               .arg(f.wall_ms, 0, 'f', 1)
               .arg(f.pauses_ms, 0, 'f', 0)
               .arg(f.wire_ms, 0, 'f', 1)
               .arg(f.chars)
               .arg(f.wall_ms / f.wire_ms, 0, 'f', 3)
               .arg(exchange / f.wire_ms, 0, 'f', 3)
               .arg(f.cpu_ms, 0, 'f', 1)
               .arg(100.0 * f.cpu_ms / f.wall_ms, 0, 'f', 2);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    int baud = 9600, rounds = 3;
    // Stops one short of the end so that args[i + 1] exists. When an option is repeated, the last
    // value wins.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--baud")) baud = args[i + 1].toInt();
        if (args[i] == QLatin1String("--rounds")) rounds = args[i + 1].toInt();
    }

    QProcess sim;
    sim.start(QStringLiteral(QUAYLINE_BASESIM), {QStringLiteral("--baud"), QString::number(baud)});
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "link_bench: quayline-basesim did not start\n");
        return 1;
    }
    // The simulator's first output line is the device name; the wait above makes sure there is
    // something to read.
    const QString device = QString::fromLocal8Bit(sim.readLine()).trimmed();

    AppState state;
    state.link_settings.port = 1;
    state.link_settings.speed = QString::number(baud);
    quayline::test::QuietPrompt prompt(quayline::PromptAnswer::No);
    QtSerialPort serial;
    CountingPort port(serial);
    // The lambda ignores the port number and returns the simulator's device, so port 1 in the
    // settings leads to the pseudo-terminal.
    SerialConnection connection(port, state.link_settings, [device](int) { return device; });
    // Never chosen: the benchmark times the serial line.
    const auto keyboard_runner = make_windowless_keyboard_runner();
    KeyboardConnection keyboard(*keyboard_runner);
    HeadlessFlowHost host;
    LinkFlow link(state, prompt, host, connection, keyboard);
    // The pauses are read from the connection and the flow themselves, so the figures follow when
    // those timings change.
    const SerialTimings t = connection.timings();
    const FinishPauses end = link.pauses();
    // The time one character occupies the line: at 9600 baud, 10 bits take about 1.04 ms.
    const double char_ms = bits_per_character(*state.link_settings.line()) * 1000.0 / baud;

    out << "link_bench: " << device << " at " << baud << " baud, " << char_ms << " ms a character, "
        << rounds << " rounds\n";
    // Stops at the first failed round, but the next measure() call still runs. Any message shown
    // counts as a failure, and since told is not reset here, one message fails the later rounds
    // too.
    auto measure = [&](const char* what, int pauses_ms, const std::function<bool()>& run) {
        for (int r = 0; r < rounds; ++r) {
            port.sent = port.received = 0;
            QElapsedTimer wall;
            const double cpu0 = cpu_ms();
            wall.start();
            if (!run() || prompt.told != 0) {
                out << what << ": failed\n";
                return;
            }
            Figures f;
            f.wall_ms = static_cast<double>(wall.nsecsElapsed()) / 1e6;
            f.cpu_ms = cpu_ms() - cpu0;
            f.pauses_ms = pauses_ms;
            // Both directions are added together, so the wire time assumes that characters never
            // cross at the same moment.
            f.chars = port.sent + port.received;
            f.wire_ms = static_cast<double>(f.chars) * char_ms;
            print(out, what, f);
            out.flush();
        }
    };
    measure("load", t.break_ms + end.load_ms, [&] { return link.load_from_base(); });
    if (state.cfg_size != kDefaultCfgSize) out << "unexpected cfg_size " << state.cfg_size << "\n";
    // Runs after the load on the same state, so it saves what the load left there.
    measure("save", t.break_ms + end.save_ms, [&] { return link.save_to_base(); });

    sim.terminate();
    sim.waitForFinished(5000);
    // Failed transfers show in the printed lines; the exit status stays 0.
    return 0;
}
