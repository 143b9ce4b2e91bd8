/*
 * Passes bytes between a pseudo-terminal and the simulated base, giving each the time it would
 * need on a real wire. Bytes read are stamped and queued, service() feeds those that are due to
 * the base, and the answers are stamped and queued in turn until they may be written. One timer,
 * always set for the next due byte or a retry, drives it all on the event loop.
 */
#include "app/basesim/paced_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#ifdef __linux__
#include <sys/timerfd.h>
#endif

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
#ifdef __linux__
    // If this fails, the descriptor stays negative and arm_at() falls back on the QTimer.
    timer_fd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timer_fd_ >= 0) {
        timer_notifier_ = std::make_unique<QSocketNotifier>(timer_fd_, QSocketNotifier::Read);
        connect(timer_notifier_.get(), &QSocketNotifier::activated, this, [this] {
            std::uint64_t expirations = 0;
            // The count must be read, or the descriptor stays readable and the notifier keeps
            // firing.
            [[maybe_unused]] const auto n = ::read(timer_fd_, &expirations, sizeof expirations);
            service();
        });
    }
#endif
}

PacedLine::~PacedLine() {
    // The notifier goes before the descriptor it watches is closed.
    timer_notifier_.reset();
    if (timer_fd_ >= 0) ::close(timer_fd_);
}

void PacedLine::arm_at(double due_ms) {
    const double delay = std::max(0.0, due_ms - now_ms());
#ifdef __linux__
    if (timer_fd_ >= 0) {
        // Zero would disarm: the shortest wait is a microsecond.
        const auto ns = std::max<long long>(1000, static_cast<long long>(delay * 1e6));
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(ns / 1000000000LL);
        when.it_value.tv_nsec = static_cast<long>(ns % 1000000000LL);
        ::timerfd_settime(timer_fd_, 0, &when, nullptr);
        return;
    }
#endif
    // Rounded up, so that the timer does not wake service() before the byte is due.
    timer_.start(static_cast<int>(std::ceil(delay)));
}

void PacedLine::read_master() {
    char buffer[512];
    for (;;) {
        // The loop ends only when read() yields nothing, so the descriptor must not block.
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        const double now = now_ms();
        for (ssize_t i = 0; i < n; ++i) {
            // At 1.1 ms a character, three bytes read together at 100 on an idle line are due at
            // 101.1, 102.2 and 103.3.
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
        const QByteArray answer = base_.receive(QByteArray(1, in.byte));
        if (base_.new_command()) {
            // An answer cut short by a new command is not finished.
            outgoing_.clear();
            tx_clock_ = 0;
        }
        // The answer starts once the character has arrived and the line is free.
        for (char c : answer) {
            tx_clock_ = std::max(in.due_ms, tx_clock_) + char_ms_;
            outgoing_.push_back({c, tx_clock_});
        }
    }
    QByteArray due;
    // Due times rise along the queue, so the first byte that is not due ends the search.
    for (const Timed& out : outgoing_) {
        if (out.due_ms > now) break;
        due.append(out.byte);
    }
    if (!due.isEmpty()) {
        const ssize_t written = ::write(fd_, due.constData(), static_cast<size_t>(due.size()));
        const ssize_t sent = written < 0 ? 0 : written;
        // Only what was accepted leaves the queue; a failed write counts as nothing sent.
        outgoing_.erase(outgoing_.begin(), outgoing_.begin() + sent);
        if (sent < due.size()) {
            arm_at(now + kRetryMs);
            // Skips schedule(), which would see the overdue byte and fire again at once instead of
            // waiting.
            return;
        }
    }
    schedule();
}

// Wakes for the earlier of the two queue fronts; with both empty, no timer is set.
void PacedLine::schedule() {
    double next = -1;
    if (!incoming_.empty()) next = incoming_.front().due_ms;
    if (!outgoing_.empty())
        next = next < 0 ? outgoing_.front().due_ms : std::min(next, outgoing_.front().due_ms);
    if (next >= 0) arm_at(next);
}

}  // namespace quayline
