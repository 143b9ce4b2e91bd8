/*
 * Carries a serial line over TCP: the COM-PORT option is negotiated inside a Telnet stream, and
 * afterwards the same stream carries the base's bytes. Received bytes pass through telnet_, which
 * splits them into data for received_ and replies that go straight back. While open() or close()
 * waits, wait_until() does this reading in a nested event loop; once the port is open, a lasting
 * readyRead connection does it. open_ turns true only after each requested setting has been
 * confirmed.
 */
#include "link/network_serial_port.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace quayline {

namespace {

// Reading ahead of the protocol is bounded, as the device's buffer is.
constexpr qint64 kMostReceived = 64 * 1024;

QString connection_failure(const QTcpSocket& socket) {
    switch (socket.error()) {
        case QAbstractSocket::HostNotFoundError:
            return QStringLiteral("the host was not found");
        case QAbstractSocket::ConnectionRefusedError:
            return QStringLiteral("the connection was refused (no server listens there)");
        case QAbstractSocket::RemoteHostClosedError:
            return QStringLiteral("the server closed the connection");
        default:
            return socket.errorString();
    }
}

}  // namespace

NetworkSerialPort::NetworkSerialPort(NetworkPortTimings timings, QObject* parent)
    : SerialPort(parent), timings_(timings) {}

NetworkSerialPort::~NetworkSerialPort() { close(); }

bool NetworkSerialPort::is_open() const { return open_; }

bool NetworkSerialPort::wait_until(const std::function<bool()>& done, int ms) {
    // Asked first because the signals below report only changes: a condition already met would
    // otherwise be waited for until the deadline.
    if (done()) return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Woken by what can change the answer: bytes, the connection's state.
    const auto check = [&] {
        if (done()) loop.quit();
    };
    // The bytes must be parsed before the check, since conditions in open() read what telnet_ has
    // learned from them. The loop is the context object, so these connections end with this call
    // and survive disconnect(this) in close().
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, &loop, [&] {
        take_incoming();
        check();
    });
    QObject::connect(socket_.get(), &QAbstractSocket::stateChanged, &loop, check);
    QObject::connect(socket_.get(), &QAbstractSocket::errorOccurred, &loop, check);
    deadline.start(ms);
    loop.exec();
    return done();
}

PortOpenError NetworkSerialPort::fail(PortOpenError error, const QString& why) {
    open_failure_ = name_ + QStringLiteral(": ") + why;
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
        socket_.reset();
    }
    open_ = false;
    return error;
}

// Blocks the caller but not the event loop, for up to connect_ms, then answer_ms for the option
// and again for each setting. Failures after the first check go through fail(), which drops the
// socket and leaves the reason in open_failure().
PortOpenError NetworkSerialPort::open(const QString& device, const LineSettings& line) {
    if (open_) return PortOpenError::AlreadyOpen;
    name_ = device;
    open_failure_.clear();
    opening_notes_.clear();
    received_.clear();
    const std::optional<NetworkPortName> address = parse_network_port_name(device);
    if (!address)
        return fail(PortOpenError::InvalidPort,
                    QStringLiteral("not a network port name (rfc2217://HOST:PORT)"));

    socket_ = std::make_unique<QTcpSocket>();
    telnet_ = TelnetComPort();
    socket_->connectToHost(address->host, address->port);
    const bool settled = wait_until(
        [this] {
            return socket_->state() == QAbstractSocket::ConnectedState ||
                   socket_->state() == QAbstractSocket::UnconnectedState;
        },
        timings_.connect_ms);
    if (!settled)
        return fail(PortOpenError::Other, QStringLiteral("the connection took longer than %1 s to "
                                                         "open")
                                              .arg(timings_.connect_ms / 1000.0));
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return fail(PortOpenError::InvalidPort, connection_failure(*socket_));
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    // Nothing goes to the base until the server has set the line as asked.
    send(TelnetComPort::opening());
    const auto connected = [this] { return socket_->state() == QAbstractSocket::ConnectedState; };
    wait_until(
        [&] { return !connected() || telnet_.option_state() != TelnetComPort::OptionState::Asked; },
        timings_.answer_ms);
    // A lost connection can leave the option state at Asked too, so it is tested first, or it
    // would be reported as a server without RFC 2217.
    if (!connected()) return fail(PortOpenError::Other, connection_failure(*socket_));
    if (telnet_.option_state() == TelnetComPort::OptionState::Refused)
        return fail(PortOpenError::Other, QStringLiteral("the server refused the COM-PORT option "
                                                         "(RFC 2217)"));
    if (telnet_.option_state() == TelnetComPort::OptionState::Asked)
        return fail(PortOpenError::Other,
                    QStringLiteral("the server did not answer the COM-PORT option: it is not a "
                                   "Telnet RFC 2217 port"));

    const QString settings = line_settings_text(line);
    const auto requests = TelnetComPort::line_requests(line);
    for (const auto& request : requests) send(TelnetComPort::request_bytes(request));
    for (const auto& request : requests) {
        std::optional<QByteArray> answer;
        wait_until(
            [&] {
                // The condition is evaluated again after it has been met, so an answer once taken
                // is kept and not asked for a second time.
                if (!answer) answer = telnet_.take_answer(request.command);
                return answer || !connected();
            },
            timings_.answer_ms);
        // The answer must match byte for byte: a server that reports 9600 baud when 1200 was asked
        // fails the opening just as silence does.
        if (!answer || *answer != request.value)
            return fail(PortOpenError::Other,
                        connected() ? QStringLiteral("the server did not accept %1").arg(settings)
                                    : connection_failure(*socket_));
    }
    // From here the connection carries the base's bytes.
    connect(socket_.get(), &QTcpSocket::readyRead, this, &NetworkSerialPort::take_incoming);
    // A connection lost is the line failing, told once with its reason.
    const auto lost = [this] {
        // One loss can raise both signals; the reason stored by the first keeps the second quiet.
        // open_ stays true until close() is called.
        if (!open_ || !open_failure_.isEmpty()) return;
        open_failure_ =
            name_ + QStringLiteral(": the connection was lost: ") + connection_failure(*socket_);
        emit failed();
    };
    connect(socket_.get(), &QAbstractSocket::disconnected, this, lost);
    connect(socket_.get(), &QAbstractSocket::errorOccurred, this, lost);
    // What the line sent before it was ours is nobody's answer.
    received_.clear();
    open_ = true;
    opening_notes_ = QStringLiteral("the server set %1, no flow control").arg(settings);
    return PortOpenError::None;
}

void NetworkSerialPort::take_incoming() {
    if (!socket_) return;
    QByteArray replies;
    const QByteArray data = telnet_.read(socket_->readAll(), replies);
    if (!replies.isEmpty()) send(replies);
    if (data.isEmpty()) return;
    received_ += data;
    // The oldest bytes go first: 65,000 held plus 1,000 new make 66,000, so 464 are dropped to get
    // back to 65,536.
    if (received_.size() > kMostReceived) received_.remove(0, received_.size() - kMostReceived);
    if (open_) emit data_arrived();
}

// True means that the socket has queued all the bytes, not that the server has them.
bool NetworkSerialPort::send(const QByteArray& bytes) {
    return socket_ && socket_->write(bytes) == bytes.size();
}

void NetworkSerialPort::close() {
    if (!socket_) return;
    open_ = false;
    // Cut before the connection ends, so that a wanted close is not announced as a lost line.
    socket_->disconnect(this);
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        // What is still queued (an abort marker) must reach the server, and
        // the server must have let the port go before this returns: a server
        // that serves one connection at a time refuses the next opening
        // while it still holds this one.
        socket_->flush();
#ifdef Q_OS_UNIX
        // Ends only the sending side: the server sees the end of the stream, and its own closing
        // is what the wait looks for.
        if (::shutdown(static_cast<int>(socket_->socketDescriptor()), SHUT_WR) == 0)
            wait_until([this] { return socket_->state() != QAbstractSocket::ConnectedState; },
                       timings_.answer_ms);
#endif
        socket_->disconnectFromHost();
        if (socket_->state() != QAbstractSocket::UnconnectedState)
            wait_until([this] { return socket_->state() == QAbstractSocket::UnconnectedState; },
                       timings_.answer_ms);
    }
    // Drops whatever is left when a wait ran out, so a silent server delays closing by about two
    // answer_ms at most.
    socket_->abort();
    socket_.reset();
}

bool NetworkSerialPort::set_break(bool on) {
    if (!open_) return false;
    return send(
        TelnetComPort::control_bytes(on ? TelnetComPort::kBreakOn : TelnetComPort::kBreakOff));
}

// Works on the buffer alone, so bytes that came before a loss or close() can still be read; a max
// beyond the buffer's size returns what there is.
QByteArray NetworkSerialPort::read(qint64 max) {
    const QByteArray out = received_.left(max);
    received_.remove(0, out.size());
    return out;
}

bool NetworkSerialPort::write(const QByteArray& bytes) {
    return open_ && send(TelnetComPort::escape_data(bytes));
}

}  // namespace quayline
