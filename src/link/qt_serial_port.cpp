#include "link/qt_serial_port.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace quayline {

namespace {

constexpr qint64 kInputBufferSize = 256;

// A device we may not use at all is not "in use by another program".
bool access_denied(const QString& device) {
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(device);
    return QFileInfo::exists(device) && ::access(path.constData(), R_OK | W_OK) != 0;
#else
    Q_UNUSED(device);
    return false;
#endif
}

bool apply(QSerialPort& port, const LineSettings& s) {
    static constexpr QSerialPort::Parity kParity[] = {
        QSerialPort::EvenParity, QSerialPort::OddParity, QSerialPort::NoParity,
        QSerialPort::MarkParity, QSerialPort::SpaceParity};
    const int parity = static_cast<int>(QByteArrayView("EONMS").indexOf(s.parity));
    if (s.data_bits < 5) return false;  // the driver has no four-bit characters
    const auto stop = s.stop_bits == StopBits::One          ? QSerialPort::OneStop
                      : s.stop_bits == StopBits::OneAndHalf ? QSerialPort::OneAndHalfStop
                                                            : QSerialPort::TwoStop;
    return port.setBaudRate(s.baud) && parity >= 0 && port.setParity(kParity[parity]) &&
           port.setDataBits(static_cast<QSerialPort::DataBits>(s.data_bits)) &&
           port.setStopBits(stop) && port.setFlowControl(QSerialPort::NoFlowControl);
}

}  // namespace

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &QtSerialPort::keep_a_read_pending);
    connect(&port_, &QSerialPort::readyRead, this, &SerialPort::data_arrived);
    // A device that went away reports a resource error; a line that hung up
    // may instead read end of file, which Qt reports as a read error and
    // keeps reporting. Either way nothing more will come.
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        const bool dead = e == QSerialPort::ResourceError || e == QSerialPort::ReadError;
        if (dead && port_.isOpen()) emit failed();
    });
}

PortOpenError QtSerialPort::open(const QString& device, const LineSettings& line) {
    if (port_.isOpen()) return PortOpenError::AlreadyOpen;
#ifdef Q_OS_UNIX
    // A name that leads to nothing (or is too long to lead anywhere) is not a
    // port in use: the serial port would take its failed lock file for that.
    if (!QFileInfo::exists(device)) return PortOpenError::InvalidPort;
#endif
    port_.setPortName(device);
    port_.setReadBufferSize(kInputBufferSize);
    if (!port_.open(QIODevice::ReadWrite)) {
        const auto error = port_.error();
        port_.clearError();
        if (error == QSerialPort::DeviceNotFoundError) return PortOpenError::InvalidPort;
        if (error == QSerialPort::PermissionError)
            return access_denied(device) ? PortOpenError::Other : PortOpenError::AlreadyOpen;
        return PortOpenError::Other;
    }
    if (!apply(port_, line)) {
        port_.close();
        port_.clearError();
        return PortOpenError::Other;
    }
    // What the line received before it was ours is nobody's answer.
    port_.clear(QSerialPort::Input);
    keep_a_read_pending();
    return PortOpenError::None;
}

QByteArray QtSerialPort::read(qint64 max) {
    QByteArray bytes = port_.read(max);
    // A full input buffer stopped the reading; there is room again.
    keep_a_read_pending();
    return bytes;
}

// On Windows the serial port learns of arriving bytes by waiting for the
// line's "character received" event, and reads only once that wait ends.
// Under Wine, on a pseudo-terminal, the wait ends at once as cancelled (the
// modem lines cannot be read there), and that end never reaches the
// completion port Qt listens on: the port believes it is still waiting, never
// reads, and the answer stays in the line. A read started here waits for the
// bytes themselves and ends through that port. Setting the buffer's size
// starts one when none is under way and the buffer has room; on Windows
// itself such a read ends at once with nothing, which costs one call.
void QtSerialPort::keep_a_read_pending() {
#ifdef Q_OS_WIN
    if (port_.isOpen()) port_.setReadBufferSize(kInputBufferSize);
#endif
}

void QtSerialPort::close() {
    if (!port_.isOpen()) return;
    // What is still queued (an abort marker) must reach the line before it closes.
    port_.flush();
    port_.close();
    port_.clearError();
}

bool QtSerialPort::set_break(bool on) {
    const bool ok = port_.setBreakEnabled(on);
    port_.clearError();
    return ok;
}

bool QtSerialPort::write(const QByteArray& bytes) {
    // Qt writes it out as soon as the event loop runs, which every wait of
    // an exchange does at once; flushing here would keep its write notifier
    // busy for nothing.
    return port_.write(bytes) == bytes.size();
}

}  // namespace quayline
