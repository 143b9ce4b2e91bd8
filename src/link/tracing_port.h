#pragma once

#include <QElapsedTimer>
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

    PortOpenError open(const QString& device, const LineSettings& line) override;
    bool is_open() const override { return inner_.is_open(); }
    void close() override;
    bool set_break(bool on) override;
    qint64 bytes_waiting() const override { return inner_.bytes_waiting(); }
    QByteArray read(qint64 max) override;
    bool write(const QByteArray& bytes) override;

private:
    void line(const QString& direction, const QString& what);

    SerialPort& inner_;
    std::function<void(const QString&)> sink_;
    QElapsedTimer clock_;
};

}  // namespace quayline
