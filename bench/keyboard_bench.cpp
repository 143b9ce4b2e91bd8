// Times a keyboard-line load and save against quayline-basesim --keyboard on
// an Xvfb of its own. Not a test: it prints the figures, it does not judge
// them.
//
//   build/bench/keyboard_bench [--rounds N] [--caps-on]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <vector>

#include "core/param_table.h"
#include "link/keyboard_exchange.h"
#include "link/link_wait.h"
#include "link/x11_keyboard_session.h"
#include "support/process_cpu.h"
#include "support/xvfb_server.h"

namespace {

using namespace quayline;

// Counts the lock writes and the time the X server took for them.
class CountingLocks : public KeyboardLocks {
public:
    // Keeps a reference, so the wrapped locks must outlive this object.
    explicit CountingLocks(KeyboardLocks& inner) : inner_(inner) {}
    std::optional<LockStates> read() override { return inner_.read(); }
    // A failed write is counted and timed like any other, and the caller gets the inner result
    // unchanged.
    bool write(const LockStates& s) override {
        QElapsedTimer t;
        t.start();
        const bool ok = inner_.write(s);
        write_ns += t.nsecsElapsed();
        ++writes;
        return ok;
    }
    qint64 writes = 0;
    qint64 write_ns = 0;

private:
    KeyboardLocks& inner_;
};

// Typed characters in bursts: a pause of more than 50 ms starts a new one.
struct QuietTransfer : TransferObserver {
    void transfer_started() override {}
    void cell_transferred(int) override {}
    void transfer_finished() override {}
};

// Adds up the time spent inside bursts and leaves out the pauses between them. Characters at 0,
// 20, 40, 200 and 230 ms make two bursts, 0 to 40 and 200 to 230, so take() returns 70. The clock
// must be running before the first typed().
struct TypingClock {
    QElapsedTimer clock;
    qint64 first_ms = -1, last_ms = -1, total_ms = 0, chars = 0;
    void typed(int n) {
        const qint64 now = clock.elapsed();
        // A last_ms of -1 means that no burst is open. A gap of exactly 50 ms still belongs to the
        // burst, and a burst of one character adds 0 ms.
        if (last_ms < 0 || now - last_ms > 50) {
            if (last_ms >= 0) total_ms += last_ms - first_ms;
            first_ms = now;
        }
        last_ms = now;
        chars += n;
    }
    // Adds the burst still open, which typed() would close only at the next long gap, then clears
    // the spans for the next transfer. The clock and chars run on.
    qint64 take() {
        const qint64 t = total_ms + (last_ms >= 0 ? last_ms - first_ms : 0);
        total_ms = 0;
        first_ms = last_ms = -1;
        return t;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    test::XvfbServer xvfb;
    const QString display = xvfb.start();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (display.isEmpty()) {
        out << "keyboard_bench: no Xvfb to run on\n";
        return 1;
    }
    // Set before the simulator starts, because a child process inherits the environment, and
    // before the session opens, so that both use the same display.
    qputenv("DISPLAY", display.toLocal8Bit());
    const QStringList args = app.arguments();
    int rounds = 3;
    if (const auto i = args.indexOf(QStringLiteral("--rounds")); i > 0 && i + 1 < args.size())
        rounds = args[i + 1].toInt();
    const bool caps_on = args.contains(QStringLiteral("--caps-on"));

    QProcess base;
    base.start(QStringLiteral(QUAYLINE_BASESIM), {QStringLiteral("--keyboard")});
    // The first output is taken as the sign that the simulator is up; after 5 seconds without any
    // the run gives up.
    if (!base.waitForStarted() || !base.waitForReadyRead(5000)) {
        out << "keyboard_bench: quayline-basesim --keyboard did not start\n";
        return 1;
    }
    auto session = X11KeyboardSession::open(QStringLiteral("keyboard_bench"));
    if (!session) {
        out << "keyboard_bench: " << session.reason() << "\n";
        return 1;
    }
    X11KeyboardSession& x11 = **session;
    // A change of Caps Lock of our own: the base drops it after its pause.
    x11.locks().write({caps_on, false, false});
    // Lets that pause pass before anything is timed. The write above went straight to the
    // session's locks, so it is missing from the counts below.
    pause_ms(400);
    // The exchange is given this wrapper instead of the session's own locks; that is how its
    // writes get counted.
    CountingLocks locks(x11.locks());
    TypingClock typing;
    typing.clock.start();
    // Each change of the answer counts as one typed character.
    QObject::connect(&x11.answer(), &TypedAnswer::changed, [&] { typing.typed(1); });
    KeyboardExchange exchange(locks, x11.answer(), x11);
    const ConfigImage image;  // every cell empty: the block the base stores is all 0xFF
    QuietTransfer quiet;

    out << "Caps Lock " << (caps_on ? "on" : "off") << " at the start ("
        << (caps_on ? "no lead-in" : "a 300 ms lead-in before each transmission") << ")\n";
    for (int round = 0; round < rounds; ++round) {
        for (const bool save : {false, true}) {
            // The counters run on across transfers, so they are cleared before each one.
            locks.writes = locks.write_ns = 0;
            QElapsedTimer wall;
            const double cpu0 = test::process_cpu_ms();
            wall.start();
            const bool ok = save ? exchange.save(image, quiet).ok() : exchange.load().ok();
            const double wall_ms = static_cast<double>(wall.nsecsElapsed()) / 1e6;
            const double cpu = test::process_cpu_ms() - cpu0;
            // Called after failed transfers too, or their typing time would be added to the next
            // line.
            const qint64 typed_ms = typing.take();
            const double write_ms = static_cast<double>(locks.write_ns) / 1e6;
            // The rate is writes * 1000 / milliseconds: 1200 writes in 600 ms give 2000 per s. The
            // floor of 0.001 ms avoids a division by zero when nothing was written. A failed
            // transfer prints FAIL and the rounds go on.
            out << QStringLiteral(
                       "%1 %2  wall %3 ms  lock writes %4 in %5 ms (%6 per s)  base typing %7 ms  "
                       "cpu %8 ms = %9 % of wall\n")
                       .arg(save ? QStringLiteral("save") : QStringLiteral("load"))
                       .arg(ok ? QStringLiteral("ok  ") : QStringLiteral("FAIL"))
                       .arg(wall_ms, 0, 'f', 1)
                       .arg(locks.writes)
                       .arg(write_ms, 0, 'f', 1)
                       .arg(locks.writes * 1000.0 / std::max(write_ms, 0.001), 0, 'f', 0)
                       .arg(typed_ms)
                       .arg(cpu, 0, 'f', 1)
                       .arg(100.0 * cpu / wall_ms, 0, 'f', 2);
            out.flush();
        }
    }
    base.terminate();
    base.waitForFinished(5000);
    return 0;
}
