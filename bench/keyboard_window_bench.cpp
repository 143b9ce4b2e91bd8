// Times a keyboard-line load through the keyboard transmission window, as
// the program runs it, against quayline-basesim --keyboard on an Xvfb of its
// own: the wall time, and the CPU the program spent (window, X and link).
// Not a test: it prints the figures, it does not judge them.
//
//   build/bench/keyboard_window_bench [--rounds N]
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include "link/keyboard_exchange.h"
#include "link/keyboard_transmission_window.h"
#include "link/link_wait.h"
#include "platform/x11_keyboard_locks.h"
#include "support/accept_when_active.h"
#include "support/process_cpu.h"
#include "support/quiet_prompt.h"
#include "support/xvfb_server.h"

using namespace quayline;

int main(int argc, char* argv[]) {
    test::XvfbServer xvfb;
    const QString display = xvfb.start();
    // Checked before there is a QApplication, since the xcb platform chosen below needs a display
    // to connect to.
    if (display.isEmpty()) {
        QTextStream(stdout) << "keyboard_window_bench: no Xvfb to run on\n";
        return 1;
    }
    // Both variables must be set before QApplication is constructed, which reads them to load its
    // plugin and connect. The simulator started later inherits the same DISPLAY.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", display.toLocal8Bit());
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    int rounds = 3;
    if (const auto i = args.indexOf(QStringLiteral("--rounds")); i > 0 && i + 1 < args.size())
        rounds = args[i + 1].toInt();

    QProcess base;
    base.start(QStringLiteral(QUAYLINE_BASESIM), {QStringLiteral("--keyboard")});
    if (!base.waitForStarted() || !base.waitForReadyRead(5000)) {
        out << "keyboard_window_bench: quayline-basesim --keyboard did not start\n";
        return 1;
    }
    auto locks = X11KeyboardLocks::open();
    if (!locks) {
        out << "keyboard_window_bench: " << locks.reason() << "\n";
        return 1;
    }
    (*locks)->write({false, false, false});
    // Keeps the lock change above apart from the first timed load.
    pause_ms(400);
    test::QuietPrompt prompt;

    for (int round = 0; round < rounds; ++round) {
        KeyboardTransmissionWindow window(prompt, **locks, LinkOperation::Load);
        // Stays 0 when the load fails, so a FAIL line shows 0 cells.
        int cells = 0;
        // The window hands its own exchange to this body. A failure is passed back as the Status,
        // and an empty Status means success. The reference to cells stays valid because exec()
        // returns before the round ends.
        window.set_body([&cells](KeyboardExchange& exchange) -> Status {
            auto loaded = exchange.load();
            if (!loaded) return loaded.failure();
            cells = static_cast<int>(loaded->size());
            return {};
        });
        test::AcceptWhenActive accept(window);
        // A zero timer fires once exec() runs its event loop; a direct call here would come before
        // the window is shown. With the window as context, the call is dropped if the window goes
        // first.
        QTimer::singleShot(0, &window, [&window] { window.activateWindow(); });
        QElapsedTimer wall;
        const double cpu0 = test::process_cpu_ms();
        wall.start();
        // Blocks until the window closes, so the wall time includes showing and closing it as well
        // as the transfer.
        window.exec();
        const double wall_ms = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        const double cpu = test::process_cpu_ms() - cpu0;
        out << QStringLiteral(
                   "load through the window %1  %2 cells  wall %3 ms  cpu %4 ms = %5 % "
                   "of wall\n")
                   .arg(window.succeeded() ? QStringLiteral("ok  ") : QStringLiteral("FAIL"))
                   .arg(cells)
                   .arg(wall_ms, 0, 'f', 1)
                   .arg(cpu, 0, 'f', 1)
                   .arg(100.0 * cpu / wall_ms, 0, 'f', 2);
        out.flush();
        // Falls after the figures are taken, so it spaces the rounds without adding to them.
        pause_ms(400);
    }
    base.terminate();
    base.waitForFinished(5000);
    return 0;
}
