#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <deque>
#include <memory>

#include "simulators/base_simulator.h"

namespace quayline {

// Carries bytes between a pseudo-terminal master and the simulated base at
// the pace of a real line: each character takes `char_ms` on the wire in
// either direction, so the base hears a character only once it would have
// arrived whole and answers no faster than the line allows.
class PacedLine : public QObject {
    Q_OBJECT
public:
    PacedLine(int master_fd, double char_ms, BaseSimulator& base, QObject* parent = nullptr);
    ~PacedLine() override;

private:
    struct Timed {
        char byte;
        double due_ms;
    };
    void read_master();
    void service();
    void schedule();
    void arm_at(double due_ms);
    double now_ms() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

    int fd_;
    double char_ms_;
    BaseSimulator& base_;
    QSocketNotifier notifier_;
    // A sub-millisecond timer where the system has one: the pace of a 9600
    // baud line is about a millisecond a character, finer than QTimer.
    int timer_fd_ = -1;
    std::unique_ptr<QSocketNotifier> timer_notifier_;
    QTimer timer_;
    QElapsedTimer clock_;
    std::deque<Timed> incoming_;
    std::deque<Timed> outgoing_;
    double rx_clock_ = 0;
    double tx_clock_ = 0;
};

}  // namespace quayline
