#pragma once

#include <QDeadlineTimer>

#include "link/serial_port.h"

namespace quayline {

// A deadline armed like a one-shot timer: arming again starts a new interval.
class Deadline {
public:
    void arm(int ms) { timer_.setRemainingTime(ms, Qt::PreciseTimer); }
    bool passed() const { return timer_.hasExpired(); }
    int remaining_ms() const { return static_cast<int>(timer_.remainingTime()); }

private:
    QDeadlineTimer timer_{0};
};

// Waits, running the event loop, until `count` bytes are waiting on the port,
// the deadline passes or the port fails. The machine sleeps meanwhile: the
// wait wakes on arriving data and on the deadline only.
bool wait_for_bytes(SerialPort& port, qint64 count, const Deadline& deadline);

// Lets the event loop run for `ms` milliseconds.
void pause_ms(int ms);

}  // namespace quayline
