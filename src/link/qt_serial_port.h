#pragma once

#include <QSerialPort>

#include "link/serial_port.h"

namespace quayline {

// The link's serial port over Qt's QSerialPort: no handshaking, reads
// buffered by Qt and announced through data_arrived.
class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);

    PortOpenError open(const QString& device, const LineSettings& line) override;
    bool is_open() const override { return port_.isOpen(); }
    void close() override;
    bool set_break(bool on) override;
    qint64 bytes_waiting() const override { return port_.bytesAvailable(); }
    QByteArray read(qint64 max) override;
    bool write(const QByteArray& bytes) override;

private:
    void keep_a_read_pending();

    QSerialPort port_;
};

}  // namespace quayline
