#include "app/basesim/paced_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace quayline {

namespace {
constexpr int kRetryMs = 5;  // when the pseudo-terminal's buffer is full
}

PacedLine::PacedLine(int master_fd, double char_ms, BaseSimulator& base, QObject* parent)
    : QObject(parent),
      fd_(master_fd),
      char_ms_(char_ms),
      base_(base),
      notifier_(master_fd, QSocketNotifier::Read) {
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PacedLine::service);
    connect(&notifier_, &QSocketNotifier::activated, this, &PacedLine::read_master);
}

void PacedLine::read_master() {
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        const double now = now_ms();
        for (ssize_t i = 0; i < n; ++i) {
            rx_clock_ = std::max(now, rx_clock_) + char_ms_;
            incoming_.push_back({buffer[i], rx_clock_});
        }
    }
    service();
}

void PacedLine::service() {
    const double now = now_ms();
    while (!incoming_.empty() && incoming_.front().due_ms <= now) {
        const Timed in = incoming_.front();
        incoming_.pop_front();
        // The answer starts once the character has arrived and the line is free.
        for (char c : base_.receive(QByteArray(1, in.byte))) {
            tx_clock_ = std::max(in.due_ms, tx_clock_) + char_ms_;
            outgoing_.push_back({c, tx_clock_});
        }
    }
    QByteArray due;
    for (const Timed& out : outgoing_) {
        if (out.due_ms > now) break;
        due.append(out.byte);
    }
    if (!due.isEmpty()) {
        const ssize_t written = ::write(fd_, due.constData(), static_cast<size_t>(due.size()));
        const ssize_t sent = written < 0 ? 0 : written;
        outgoing_.erase(outgoing_.begin(), outgoing_.begin() + sent);
        if (sent < due.size()) {
            timer_.start(kRetryMs);
            return;
        }
    }
    schedule();
}

void PacedLine::schedule() {
    double next = -1;
    if (!incoming_.empty()) next = incoming_.front().due_ms;
    if (!outgoing_.empty())
        next = next < 0 ? outgoing_.front().due_ms : std::min(next, outgoing_.front().due_ms);
    if (next < 0) return;
    timer_.start(std::max(0, static_cast<int>(std::ceil(next - now_ms()))));
}

}  // namespace quayline
