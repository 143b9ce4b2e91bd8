#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "link/serial_port.h"
#include "link/telnet_com_port.h"

class QTcpSocket;

namespace quayline {

// How long a network port may take to connect, and its server to answer the
// COM-PORT option and each setting; tests shorten them.
struct NetworkPortTimings {
    int connect_ms = 5000;
    int answer_ms = 3000;
};

// A serial port on a serial device server, named "rfc2217://HOST:PORT": a
// Telnet connection that takes the COM-PORT option (RFC 2217), sets the line
// through the server and checks that the server set what was asked before
// anything reaches the base. The base's bytes pass with IAC doubled. A
// dropped connection is the line failing, as a device pulled out is.
class NetworkSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit NetworkSerialPort(NetworkPortTimings timings = {}, QObject* parent = nullptr);
    ~NetworkSerialPort() override;

    PortOpenError open(const QString& device, const LineSettings& line) override;
    bool is_open() const override;
    void close() override;
    bool set_break(bool on) override;
    qint64 bytes_waiting() const override { return received_.size(); }
    QByteArray read(qint64 max) override;
    bool write(const QByteArray& bytes) override;
    QString open_failure() const override { return open_failure_; }
    QString opening_notes() const override { return opening_notes_; }

private:
    // Runs the event loop until `done` or `ms` pass; false when time ran out.
    bool wait_until(const std::function<bool()>& done, int ms);
    PortOpenError fail(PortOpenError error, const QString& why);
    void take_incoming();
    bool send(const QByteArray& bytes);

    NetworkPortTimings timings_;
    std::unique_ptr<QTcpSocket> socket_;
    TelnetComPort telnet_;
    QString name_;
    QByteArray received_;
    QString open_failure_;
    QString opening_notes_;
    bool open_ = false;
};

}  // namespace quayline
