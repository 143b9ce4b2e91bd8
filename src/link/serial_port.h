#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "core/line_settings.h"

namespace quayline {

// Why a port could not be opened. The user is told apart only a device that
// does not exist, one that another program holds, and everything else.
enum class PortOpenError { None, InvalidPort, AlreadyOpen, Other };

// The serial line as the link protocol uses it. Implemented over Qt's serial
// port for real devices and by in-process fakes in tests. Received bytes are
// buffered by the implementation; `data_arrived` tells a waiting exchange
// that more are there, so no one has to poll.
class SerialPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialPort() override = default;

    // `device` is a device path or name.
    virtual PortOpenError open(const QString& device, const LineSettings& line) = 0;
    virtual bool is_open() const = 0;
    virtual void close() = 0;
    // Holds or releases the break condition; false when the line cannot do it.
    virtual bool set_break(bool on) = 0;
    virtual qint64 bytes_waiting() const = 0;
    virtual QByteArray read(qint64 max) = 0;
    virtual bool write(const QByteArray& bytes) = 0;
    // Why the last open failed, or why the open line was lost, in words
    // that name the port, where the port knows more than PortOpenError and
    // failed() say (a network port); else empty.
    virtual QString open_failure() const { return {}; }
    // What the last open settled beyond the device's own settings (what a
    // server confirmed), for a trace; else empty.
    virtual QString opening_notes() const { return {}; }

signals:
    void data_arrived();
    // The device went away or failed while open.
    void failed();
};

}  // namespace quayline
