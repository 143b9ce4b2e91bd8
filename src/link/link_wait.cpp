/*
 * Waits inside a nested event loop, so other events are handled meanwhile and may change the
 * caller's state.
 */
#include "link/link_wait.h"

#include <QEventLoop>
#include <QTimer>

namespace quayline {

bool wait_for_bytes(SerialPort& port, qint64 count, const Deadline& deadline) {
    if (port.bytes_waiting() >= count) return true;
    if (deadline.passed()) return false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // With a count of 3, a first byte alone does not end the wait.
    QObject::connect(&port, &SerialPort::data_arrived, &loop, [&] {
        if (port.bytes_waiting() >= count) loop.quit();
    });
    QObject::connect(&port, &SerialPort::failed, &loop, &QEventLoop::quit);
    timer.start(deadline.remaining_ms());
    loop.exec();
    // Timeout, failure and arrival all end the loop, so the byte count decides.
    return port.bytes_waiting() >= count;
}

void pause_ms(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace quayline
