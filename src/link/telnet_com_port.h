#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/line_settings.h"

namespace quayline {

// The Telnet side of a serial port on a serial device server (RFC 2217):
// what the client sends to take the COM-PORT option and set the line, and
// the reading of what the server sends back, data and answers apart. Knows
// no socket: the network port feeds it bytes and sends what it makes.
class TelnetComPort {
public:
    // The option's commands, as the client sends them; the server answers
    // each with the same number plus 100 and the value it set.
    enum Command : std::uint8_t {
        kSetBaudRate = 1,
        kSetDataSize = 2,
        kSetParity = 3,
        kSetStopSize = 4,
        kSetControl = 5,
    };
    // SET-CONTROL values used here.
    static constexpr std::uint8_t kNoFlowControl = 1;
    static constexpr std::uint8_t kBreakOn = 5;
    static constexpr std::uint8_t kBreakOff = 6;

    // What the server has said about the option so far.
    enum class OptionState { Asked, Accepted, Refused };

    // The opening: the client will do the COM-PORT option, and binary both
    // ways so that every byte of the base's answers passes as it is.
    static QByteArray opening();

    // The four settings of `line` and no flow control, each a request the
    // server must answer with the value it set.
    struct Request {
        Command command;
        QByteArray value;
    };
    static std::vector<Request> line_requests(const LineSettings& line);
    static QByteArray request_bytes(const Request& request);
    static QByteArray control_bytes(std::uint8_t value);

    // Data for the line: IAC doubled.
    static QByteArray escape_data(const QByteArray& data);

    // Reads bytes from the server. Returns the data bytes they carried (IAC
    // undoubled); replies the protocol owes the server (to its option
    // offers) are added to `replies`; the answers to requests are kept.
    QByteArray read(const QByteArray& bytes, QByteArray& replies);

    OptionState option_state() const { return option_; }
    // The value the server answered for `command`, the latest first taken.
    std::optional<QByteArray> take_answer(Command command);

private:
    void handle_option(std::uint8_t verb, std::uint8_t option, QByteArray& replies);
    void handle_subnegotiation();

    enum class ReadState { Data, Command, Option, Sub, SubCommand };
    ReadState state_ = ReadState::Data;
    std::uint8_t verb_ = 0;
    QByteArray sub_;
    OptionState option_ = OptionState::Asked;
    // Options declined on each side, so that a repeated offer is answered once.
    std::vector<std::uint8_t> declined_ours_;
    std::vector<std::uint8_t> declined_theirs_;
    std::vector<std::pair<std::uint8_t, QByteArray>> answers_;
};

// A port on a serial device server named "rfc2217://HOST:PORT" (an IPv6
// literal in brackets); nullopt when `name` is not such a name.
struct NetworkPortName {
    QString host;
    quint16 port = 0;
};
bool is_network_port_name(const QString& name);
std::optional<NetworkPortName> parse_network_port_name(const QString& name);

}  // namespace quayline
