// Random bytes from a serial device server through the Telnet reader of a
// network port, in random pieces: no crash, no sanitizer report; the data it
// gives is what was sent with IAC undoubled, whatever the pieces; its
// replies are whole option commands, each option declined once at most.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "link/telnet_com_port.h"

using quayline::TelnetComPort;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte sets where the input is cut into two pieces.
    const QByteArray input(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    const qsizetype cut = input.isEmpty() ? 0 : data[0] % (input.size() + 1);

    TelnetComPort whole;
    QByteArray replies_whole;
    const QByteArray read_whole = whole.read(input, replies_whole);

    TelnetComPort pieces;
    QByteArray replies_pieces;
    const QByteArray read_pieces =
        pieces.read(input.left(cut), replies_pieces) + pieces.read(input.mid(cut), replies_pieces);
    FUZZ_CHECK(read_whole == read_pieces);
    FUZZ_CHECK(replies_whole == replies_pieces);
    FUZZ_CHECK(read_whole.size() <= input.size());
    // Replies are three-byte option commands, each option declined once a side.
    FUZZ_CHECK(replies_whole.size() % 3 == 0);
    FUZZ_CHECK(replies_whole.size() <= 3 * 2 * 256);
    for (qsizetype i = 0; i < replies_whole.size(); i += 3)
        FUZZ_CHECK(static_cast<std::uint8_t>(replies_whole[i]) == 255);

    // What is escaped for the line comes back as it was.
    TelnetComPort round_trip;
    QByteArray no_replies;
    FUZZ_CHECK(round_trip.read(TelnetComPort::escape_data(input), no_replies) == input);
    FUZZ_CHECK(no_replies.isEmpty());
    return 0;
}
