#pragma once

#include <memory>

#include "link/network_serial_port.h"
#include "link/qt_serial_port.h"

namespace quayline {

// The port a user names, wherever a port is taken: a serial device of this
// machine ("/dev/ttyUSB0", "COM3"), or a port on a serial device server
// ("rfc2217://bench-3:7001"), chosen by the name at each opening.
class DevicePort : public SerialPort {
    Q_OBJECT
public:
    explicit DevicePort(NetworkPortTimings network_timings = {}, QObject* parent = nullptr);

    PortOpenError open(const QString& device, const LineSettings& line) override;
    bool is_open() const override { return current_->is_open(); }
    void close() override { current_->close(); }
    bool set_break(bool on) override { return current_->set_break(on); }
    qint64 bytes_waiting() const override { return current_->bytes_waiting(); }
    QByteArray read(qint64 max) override { return current_->read(max); }
    bool write(const QByteArray& bytes) override { return current_->write(bytes); }
    QString open_failure() const override { return current_->open_failure(); }
    QString opening_notes() const override { return current_->opening_notes(); }

private:
    QtSerialPort local_;
    NetworkSerialPort network_;
    SerialPort* current_ = &local_;
};

}  // namespace quayline
