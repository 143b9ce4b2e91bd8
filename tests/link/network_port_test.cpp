// A port on a serial device server against a scripted server in this
// process: the Telnet COM-PORT negotiation, the checks of what the server
// set, IAC doubled both ways, and a connection that drops.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>

#include "link/network_serial_port.h"
#include "link/telnet_com_port.h"
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/pty.h"
#include "support/ser2net_process.h"
#include "support/temp_files.h"
#endif

namespace quayline {
namespace {

QByteArray bytes(std::initializer_list<int> list) {
    QByteArray out;
    for (const int b : list) out += static_cast<char>(b);
    return out;
}

constexpr int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr int COM_PORT = 44, kEcho = 1, kTerminalType = 24;

// How the scripted server answers.
struct Script {
    // To the client's WILL COM-PORT; empty: no answer at all (a raw port).
    QByteArray to_option = bytes({IAC, DO, COM_PORT});
    // Offers of the server's own, sent as the client connects.
    QByteArray greeting;
    // The value the server sets for each request; by default what was asked.
    std::function<QByteArray(int command, const QByteArray& value)> sets =
        [](int, const QByteArray& value) { return value; };
};

// A server on the loopback that answers the COM-PORT option as scripted and
// keeps everything the client sent.
class ScriptedServer {
public:
    explicit ScriptedServer(Script script) : script_(std::move(script)) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            client_ = server_.nextPendingConnection();
            client_->write(script_.greeting);
            QObject::connect(client_, &QTcpSocket::readyRead,
                             [this] { answer(client_->readAll()); });
        });
    }
    QString name() const {
        return QStringLiteral("rfc2217://127.0.0.1:%1").arg(server_.serverPort());
    }
    const QByteArray& received() const { return received_; }
    void send(const QByteArray& data) {
        client_->write(data);
        client_->flush();
    }
    void drop() { client_->abort(); }

private:
    void answer(const QByteArray& data) {
        const qsizetype from = received_.size();
        received_ += data;
        // The client's requests are whole in one read on the loopback.
        if (received_.indexOf(bytes({IAC, WILL, COM_PORT})) >= from && !script_.to_option.isEmpty())
            client_->write(script_.to_option);
        for (qsizetype at = received_.indexOf(bytes({IAC, SB, COM_PORT}), from); at >= 0;
             at = received_.indexOf(bytes({IAC, SB, COM_PORT}), at + 1)) {
            const qsizetype end = received_.indexOf(bytes({IAC, SE}), at);
            const int command = static_cast<std::uint8_t>(received_[at + 3]);
            const QByteArray value = received_.mid(at + 4, end - at - 4);
            client_->write(bytes({IAC, SB, COM_PORT, command + 100}) +
                           script_.sets(command, value) + bytes({IAC, SE}));
        }
    }

    Script script_;
    QTcpServer server_;
    QTcpSocket* client_ = nullptr;
    QByteArray received_;
};

const LineSettings k9600{9600, 'N', 8, StopBits::Two};
const NetworkPortTimings kQuick{2000, 300};

void run_events_for(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(NetworkPort, theServerSetsTheLineBeforeAnythingReachesTheBase) {
    ScriptedServer server({});
    NetworkSerialPort port(kQuick);
    ASSERT_EQ(port.open(server.name(), k9600), PortOpenError::None)
        << port.open_failure().toStdString();
    EXPECT_EQ(port.opening_notes(), QStringLiteral("the server set 9600,N,8,2, no flow control"));
    // The opening, then baud (4 bytes, network order), data size, parity
    // none, two stop bits and no flow control.
    EXPECT_EQ(server.received(),
              bytes({IAC, WILL, COM_PORT, IAC, WILL,     0,   IAC, DO, 0,    IAC,  WILL, 3,  IAC,
                     DO,  3,    IAC,      SB,  COM_PORT, 1,   0,   0,  0x25, 0x80, IAC,  SE,  //
                     IAC, SB,   COM_PORT, 2,   8,        IAC, SE,                             //
                     IAC, SB,   COM_PORT, 3,   1,        IAC, SE,                             //
                     IAC, SB,   COM_PORT, 4,   2,        IAC, SE,                             //
                     IAC, SB,   COM_PORT, 5,   1,        IAC, SE}));

    // Data both ways with IAC doubled on the wire and single at each end;
    // the break through SET-CONTROL.
    const qsizetype sent_before = server.received().size();
    ASSERT_TRUE(port.set_break(true));
    ASSERT_TRUE(port.write(bytes({'Q', 0xFF, 'R'})));
    ASSERT_TRUE(port.set_break(false));
    server.send(bytes({0x02, IAC, IAC, 0x03, IAC, WILL, kEcho}));
    run_events_for(100);
    EXPECT_EQ(server.received().mid(sent_before),
              bytes({IAC, SB, COM_PORT, 5, 5, IAC, SE, 'Q', 0xFF, 0xFF, 'R',
                     IAC, SB, COM_PORT, 5, 6, IAC, SE, IAC, DONT, kEcho}));
    EXPECT_EQ(port.read(100), bytes({0x02, 0xFF, 0x03}));
}

TEST(NetworkPort, aServerThatDoesNotSetWhatWasAskedIsNamedAndNothingIsSent) {
    const auto at_other_speed = [](int command, const QByteArray& value) {
        return command == 1 ? bytes({0, 0, 0x4B, 0}) : value;  // 19200
    };
    const struct {
        const char* what;
        Script script;
        QString failure;
    } cases[] = {
        {"refuses the option",
         {bytes({IAC, DONT, COM_PORT}), {}, {}},
         ": the server refused the COM-PORT option (RFC 2217)"},
        {"answers nothing: a raw port",
         {QByteArray(), {}, {}},
         ": the server did not answer the COM-PORT option: it is not a Telnet RFC 2217 port"},
        {"sets another speed",
         {bytes({IAC, DO, COM_PORT}), {}, at_other_speed},
         ": the server did not accept 9600,N,8,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServer server(c.script);
        NetworkSerialPort port(kQuick);
        EXPECT_EQ(port.open(server.name(), k9600), PortOpenError::Other);
        EXPECT_EQ(port.open_failure(), server.name() + c.failure);
        EXPECT_FALSE(port.is_open());
        EXPECT_FALSE(port.write("QRBLO"));
        run_events_for(50);
        EXPECT_FALSE(server.received().contains("QRBLO"));
    }
}

// Offers of options this client does not take are declined, each once.
TEST(NetworkPort, theServersOwnOffersAreDeclinedOnce) {
    Script script;
    script.greeting =
        bytes({IAC, WILL, kEcho, IAC, DO, kTerminalType, IAC, WILL, kEcho, IAC, WILL, 0});
    ScriptedServer server(script);
    NetworkSerialPort port(kQuick);
    ASSERT_EQ(port.open(server.name(), k9600), PortOpenError::None)
        << port.open_failure().toStdString();
    const QByteArray got = server.received();
    EXPECT_EQ(got.count(bytes({IAC, DONT, kEcho})), 1);
    EXPECT_EQ(got.count(bytes({IAC, WONT, kTerminalType})), 1);
    // Binary was asked for in the opening: the server's yes needs no answer.
    EXPECT_EQ(got.count(bytes({IAC, DO, 0})), 1);
}

TEST(NetworkPort, aDroppedConnectionIsTheLineFailing) {
    ScriptedServer server({});
    NetworkSerialPort port(kQuick);
    ASSERT_EQ(port.open(server.name(), k9600), PortOpenError::None);
    bool failed = false;
    QObject::connect(&port, &SerialPort::failed, [&] { failed = true; });
    server.drop();
    run_events_for(200);
    EXPECT_TRUE(failed);
}

TEST(NetworkPort, namesThatAreNotNetworkPorts) {
    const struct {
        const char* name;
        bool network;
        const char* host;
        int port;
    } cases[] = {
        {"rfc2217://bench-3:7001", true, "bench-3", 7001},
        {"RFC2217://10.0.0.5:4001", true, "10.0.0.5", 4001},
        {"rfc2217://[::1]:7001", true, "::1", 7001},
        {"rfc2217://bench-3", true, nullptr, 0},
        {"rfc2217://bench-3:0", true, nullptr, 0},
        {"rfc2217://bench-3:7001/x", true, nullptr, 0},
        {"rfc2217://user@bench-3:7001", true, nullptr, 0},
        {"/dev/ttyUSB0", false, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(is_network_port_name(name), c.network);
        const auto parsed = parse_network_port_name(name);
        ASSERT_EQ(parsed.has_value(), c.host != nullptr);
        if (!parsed) continue;
        EXPECT_EQ(parsed->host, QString::fromLatin1(c.host));
        EXPECT_EQ(parsed->port, c.port);
    }
    NetworkSerialPort port(kQuick);
    EXPECT_EQ(port.open(QStringLiteral("rfc2217://bench-3"), k9600), PortOpenError::InvalidPort);
    EXPECT_EQ(port.open_failure(),
              QStringLiteral("rfc2217://bench-3: not a network port name (rfc2217://HOST:PORT)"));
}

#ifdef Q_OS_UNIX
// What the line is set to reaches the device behind a real server: its
// terminal settings, read while the port is open. A pseudo-terminal keeps
// eight bits without parity whatever it is asked (the kernel's rule), so
// there the speed, the stop bits and the flow control are what can be read
// back; the data size and parity the server confirms are checked above.
TEST(NetworkPort, theLineSettingsReachTheDeviceBehindSer2net) {
    if (!test::Ser2NetProcess::available()) GTEST_SKIP() << "ser2net is not installed";
    PseudoTerminal line;
    ASSERT_EQ(line.open(), QString());
    test::TempFiles dir;
    test::Ser2NetProcess server;
    const QString name = server.start(line.slave_path(), dir.path(QStringLiteral("ser2net.yaml")));
    ASSERT_FALSE(name.isEmpty());
    const struct {
        LineSettings line;
        speed_t speed;
        bool two_stop;
    } cases[] = {
        {{9600, 'N', 8, StopBits::Two}, B9600, true},
        {{19200, 'E', 7, StopBits::One}, B19200, false},
        {{4800, 'O', 8, StopBits::One}, B4800, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(line_settings_text(c.line).toStdString());
        NetworkSerialPort port;
        ASSERT_EQ(port.open(name, c.line), PortOpenError::None)
            << port.open_failure().toStdString();
        const int slave = ::open(QFile::encodeName(line.slave_path()).constData(),
                                 O_RDONLY | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(slave, 0);
        termios t{};
        ASSERT_EQ(::tcgetattr(slave, &t), 0);
        ::close(slave);
        EXPECT_EQ(::cfgetospeed(&t), c.speed);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.two_stop);
        EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
        port.close();
    }
}
#endif

}  // namespace
}  // namespace quayline
