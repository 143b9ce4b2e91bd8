#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <functional>

#include "link/serial_port.h"

namespace quayline {

// Passes everything to another port and reports each byte sent and received,
// with its direction and the time in milliseconds since the trace began, so a
// technician can see what happened on a link. One line per write or read:
//   "   231.4 ms  PC>  51 52 42 4C 4F"
class TracingPort : public SerialPort {
    Q_OBJECT
public:
    TracingPort(SerialPort& inner, std::function<void(const QString&)> sink);

    // Called as the port opens, before that line is traced: a new exchange
    // begins.
    void set_on_open(std::function<void()> on_open) { on_open_ = std::move(on_open); }

    PortOpenError open(const QString& device, const LineSettings& line) override;
    bool is_open() const override { return inner_.is_open(); }
    void close() override;
    bool set_break(bool on) override;
    qint64 bytes_waiting() const override { return inner_.bytes_waiting(); }
    QByteArray read(qint64 max) override;
    bool write(const QByteArray& bytes) override;
    QString open_failure() const override { return inner_.open_failure(); }
    QString opening_notes() const override { return inner_.opening_notes(); }

private:
    void line(const QString& direction, const QString& what);

    SerialPort& inner_;
    std::function<void(const QString&)> sink_;
    std::function<void()> on_open_;
    QElapsedTimer clock_;
};

// The trace of the last exchange with the base, for the user to see: each
// time the port opens the earlier exchange is forgotten. Bounded, so a line
// that talks without end cannot grow it.
class ExchangeTrace {
public:
    static constexpr int kMaxLines = 20000;

    // Wraps `inner` in a tracing port that reports here.
    explicit ExchangeTrace(SerialPort& inner);

    SerialPort& port() { return port_; }
    const QStringList& lines() const { return lines_; }
    // The lines as --trace prints them, each ended by a line feed.
    QString text() const;

private:
    QStringList lines_;
    TracingPort port_;
};

}  // namespace quayline
