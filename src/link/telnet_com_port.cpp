/*
 * Builds the Telnet bytes that set up a remote serial line and takes apart what the server sends
 * back. read() runs a bytewise state machine that returns the line's data, hands option verbs to
 * handle_option() and finished subnegotiations to handle_subnegotiation(), which files the answers
 * for take_answer(). The state, the verb and the partial subnegotiation live in the object, so a
 * sequence may be cut anywhere between two calls. Nothing here resets them, so a new connection
 * needs a fresh object. The functions at the end split a port name into host and port.
 */
#include "link/telnet_com_port.h"

#include <QUrl>
#include <algorithm>

namespace quayline {

namespace {

constexpr std::uint8_t kIac = 255;
constexpr std::uint8_t kDont = 254;
constexpr std::uint8_t kDo = 253;
constexpr std::uint8_t kWont = 252;
constexpr std::uint8_t kWill = 251;
constexpr std::uint8_t kSb = 250;
constexpr std::uint8_t kSe = 240;

constexpr std::uint8_t kBinary = 0;
constexpr std::uint8_t kSuppressGoAhead = 3;
constexpr std::uint8_t kComPort = 44;

constexpr std::uint8_t kAnswerOffset = 100;

// Appends one byte at a time, so a zero such as kBinary is kept and does not end the array.
QByteArray bytes(std::initializer_list<std::uint8_t> list) {
    QByteArray out;
    for (const std::uint8_t b : list) out += static_cast<char>(b);
    return out;
}

bool holds(const std::vector<std::uint8_t>& set, std::uint8_t option) {
    return std::find(set.begin(), set.end(), option) != set.end();
}

// The options this client takes on either side.
bool wanted(std::uint8_t option) {
    return option == kBinary || option == kSuppressGoAhead || option == kComPort;
}

}  // namespace

QByteArray TelnetComPort::opening() {
    return bytes({kIac, kWill, kComPort, kIac, kWill, kBinary, kIac, kDo, kBinary, kIac, kWill,
                  kSuppressGoAhead, kIac, kDo, kSuppressGoAhead});
}

std::vector<TelnetComPort::Request> TelnetComPort::line_requests(const LineSettings& line) {
    const auto baud = static_cast<quint32>(line.baud);
    // Highest byte first: 9600 is 0x2580 and goes out as 00 00 25 80.
    QByteArray baud_bytes =
        bytes({static_cast<std::uint8_t>(baud >> 24), static_cast<std::uint8_t>(baud >> 16),
               static_cast<std::uint8_t>(baud >> 8), static_cast<std::uint8_t>(baud)});
    // RFC 2217's numbers: parity 1 none, 2 odd, 3 even, 4 mark, 5 space;
    // stop size 1 one, 2 two, 3 one and a half.
    const int parity_index = static_cast<int>(QByteArrayView("NOEMS").indexOf(line.parity));
    // E is at index 2 and gives 3. A letter not in the list gives -1 and falls back to 1, no
    // parity.
    const std::uint8_t parity = static_cast<std::uint8_t>(parity_index < 0 ? 1 : parity_index + 1);
    const std::uint8_t stop = line.stop_bits == StopBits::One          ? 1
                              : line.stop_bits == StopBits::OneAndHalf ? 3
                                                                       : 2;
    return {{kSetBaudRate, baud_bytes},
            {kSetDataSize, bytes({static_cast<std::uint8_t>(line.data_bits)})},
            {kSetParity, bytes({parity})},
            {kSetStopSize, bytes({stop})},
            {kSetControl, bytes({kNoFlowControl})}};
}

// Only the value is escaped, since the IAC bytes of the frame must stay single. Eight data bits
// become FF FA 2C 02 08 FF F0.
QByteArray TelnetComPort::request_bytes(const Request& request) {
    return bytes({kIac, kSb, kComPort, request.command}) + escape_data(request.value) +
           bytes({kIac, kSe});
}

QByteArray TelnetComPort::control_bytes(std::uint8_t value) {
    return request_bytes({kSetControl, bytes({value})});
}

QByteArray TelnetComPort::escape_data(const QByteArray& data) {
    if (!data.contains(static_cast<char>(kIac))) return data;
    QByteArray out;
    // Room for eight doubled bytes; more only make the array grow.
    out.reserve(data.size() + 8);
    for (const char c : data) {
        out += c;
        if (static_cast<std::uint8_t>(c) == kIac) out += c;
    }
    return out;
}

// For the chunks 41 FF and FF 42 the first call returns 41 and the second FF 42, because the open
// IAC is remembered in state_.
QByteArray TelnetComPort::read(const QByteArray& incoming, QByteArray& replies) {
    QByteArray data;
    for (const char ch : incoming) {
        const auto b = static_cast<std::uint8_t>(ch);
        switch (state_) {
            case ReadState::Data:
                if (b == kIac)
                    state_ = ReadState::Command;
                else
                    data += ch;
                break;
            case ReadState::Command:
                if (b == kIac) {
                    data += ch;
                    state_ = ReadState::Data;
                } else if (b == kWill || b == kWont || b == kDo || b == kDont) {
                    verb_ = b;
                    state_ = ReadState::Option;
                } else if (b == kSb) {
                    sub_.clear();
                    state_ = ReadState::Sub;
                } else {
                    // NOP, GA and the like carry nothing for the line.
                    state_ = ReadState::Data;
                }
                break;
            case ReadState::Option:
                handle_option(verb_, b, replies);
                state_ = ReadState::Data;
                break;
            case ReadState::Sub:
                if (b == kIac)
                    state_ = ReadState::SubCommand;
                else
                    sub_ += ch;
                break;
            case ReadState::SubCommand:
                if (b == kSe) {
                    handle_subnegotiation();
                    state_ = ReadState::Data;
                } else {
                    // IAC IAC within a subnegotiation is one 255.
                    sub_ += ch;
                    state_ = ReadState::Sub;
                }
                break;
        }
    }
    return data;
}

void TelnetComPort::handle_option(std::uint8_t verb, std::uint8_t option, QByteArray& replies) {
    // The opening offered, and asked for, every option this client takes:
    // the server's yes or no to those is its answer and wants none. Any
    // other option it offers or asks for is declined, once, so the two ends
    // never loop.
    if (option == kComPort && (verb == kDo || verb == kDont))
        option_ = verb == kDo ? OptionState::Accepted : OptionState::Refused;
    // DO and DONT speak of what this client does, WILL and WONT of what the server does.
    const bool ours = verb == kDo || verb == kDont;
    const bool asks = verb == kDo || verb == kWill;
    // kComPort is taken on the client's side only, so a WILL for it from the server is declined
    // like an unknown option. Both sets must match what opening() sends, or a server's request
    // would go unanswered.
    if (!asks || (ours ? wanted(option) : option == kBinary || option == kSuppressGoAhead)) return;
    std::vector<std::uint8_t>& declined = ours ? declined_ours_ : declined_theirs_;
    if (holds(declined, option)) return;
    declined.push_back(option);
    // WILL 1 is answered with DONT 1, and DO 1 with WONT 1.
    replies += bytes({kIac, ours ? kWont : kDont, option});
}

void TelnetComPort::handle_subnegotiation() {
    if (sub_.size() < 2 || static_cast<std::uint8_t>(sub_[0]) != kComPort) return;
    const auto command = static_cast<std::uint8_t>(sub_[1]);
    // Codes up to 100 are not answers; 101 is the answer to request 1.
    if (command <= kAnswerOffset) return;
    // The newest answer of each kind is kept: a server may repeat them (the
    // break's, its own notices) without end.
    const auto asked = static_cast<std::uint8_t>(command - kAnswerOffset);
    // Flow control and break requests share kSetControl, so a later answer to one replaces an
    // untaken answer to the other.
    std::erase_if(answers_, [asked](const auto& a) { return a.first == asked; });
    answers_.emplace_back(asked, sub_.mid(2));
}

// An answer is handed out once. nullopt means none is waiting, while an answer without a value
// comes back as an empty array.
std::optional<QByteArray> TelnetComPort::take_answer(Command command) {
    const auto it = std::find_if(answers_.begin(), answers_.end(),
                                 [command](const auto& a) { return a.first == command; });
    if (it == answers_.end()) return std::nullopt;
    // Copied first, as erase() invalidates the iterator.
    QByteArray value = it->second;
    answers_.erase(it);
    return value;
}

bool is_network_port_name(const QString& name) {
    return name.startsWith(QLatin1String("rfc2217://"), Qt::CaseInsensitive);
}

std::optional<NetworkPortName> parse_network_port_name(const QString& name) {
    if (!is_network_port_name(name)) return std::nullopt;
    const QUrl url(name, QUrl::StrictMode);
    // port() is -1 when the name gives none, so both that and 0 are refused. One slash after the
    // port is allowed, a longer path is not.
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0 || !url.userInfo().isEmpty() ||
        !(url.path().isEmpty() || url.path() == QLatin1String("/")) || url.hasQuery() ||
        url.hasFragment())
        return std::nullopt;
    return NetworkPortName{url.host(), static_cast<quint16>(url.port())};
}

}  // namespace quayline
