// Random bytes from the line through the serial exchanges that read answers
// (load, return to defaults, version): no crash, no sanitizer report, no cell
// outside 0..255, no answer read past its bound, and the port closed after.
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "link/nibble.h"
#include "link/serial_connection.h"

namespace {

using namespace quayline;

// A line whose answers are there the moment a command is written: the first
// command gets `first`, every later one `later`.
class ScriptedPort : public SerialPort {
public:
    QByteArray first, later;
    qint64 bytes_read = 0;

    PortOpenError open(const QString&, const LineSettings&) override {
        open_ = true;
        return PortOpenError::None;
    }
    bool is_open() const override { return open_; }
    void close() override { open_ = false; }
    bool set_break(bool) override { return true; }
    qint64 bytes_waiting() const override { return inbox_.size(); }
    QByteArray read(qint64 max) override {
        const QByteArray out = inbox_.left(max);
        inbox_.remove(0, out.size());
        bytes_read += out.size();
        return out;
    }
    bool write(const QByteArray& bytes) override {
        if (bytes.startsWith("QRB")) {
            inbox_ += commands_++ == 0 ? first : later;
        }
        return true;
    }

private:
    QByteArray inbox_;
    bool open_ = false;
    int commands_ = 0;
};

class CheckedCells : public TransferObserver {
public:
    int cells = 0;
    void transfer_started() override {}
    void cell_transferred(int address) override {
        FUZZ_CHECK(address == cells && address >= 0 && address < cells::kCellCount);
        ++cells;
    }
    void transfer_finished() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The exchanges' pauses run an event loop.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int operation = data[0] % 3;
    const std::size_t split = std::min<std::size_t>(size - 2, data[1] * 8);
    const char* rest = reinterpret_cast<const char*>(data + 2);

    ScriptedPort port;
    port.first = QByteArray(rest, static_cast<qsizetype>(split));
    port.later = QByteArray(rest + split, static_cast<qsizetype>(size - 2 - split));
    LinkSettings settings;
    settings.port = 1;
    // No waiting: what is not there at once never comes.
    SerialConnection serial(
        port, settings, [](int) { return QStringLiteral("scripted"); }, SerialTimings{0, 0, 0});
    CheckedCells observer;
    // Besides STX and the end, a load reads at most 64 pairs in the search
    // and 256 cells plus the pair that overflows them.
    const qint64 most = 2 * (kMaxStxSearchPairs + 1) + 2 * (cells::kCellCount + 2);

    switch (operation) {
        case 0: {
            const Reception received = serial.load(observer);
            // Every cell that came was reported, failure or not.
            FUZZ_CHECK(std::ssize(received.cells) == observer.cells &&
                       observer.cells <= cells::kCellCount);
            FUZZ_CHECK(port.bytes_read <= most);
            break;
        }
        case 1: {
            if (serial.start_defaults()) {
                FUZZ_CHECK(port.bytes_read <=
                           2 * (kMaxStxSearchPairs + 1) + 2 * (kMaxDefaultsPairs + 2));
                const Reception received = serial.reload_defaults(observer);
                FUZZ_CHECK(std::ssize(received.cells) == observer.cells &&
                           observer.cells <= cells::kCellCount);
            }
            break;
        }
        default: {
            const Result<QString> text = serial.version(observer);
            if (text) FUZZ_CHECK(text->size() <= kMaxVersionChars);
            FUZZ_CHECK(port.bytes_read <=
                       2 * (kMaxStxSearchPairs + 1) + 2 * (kMaxVersionChars + 2));
            break;
        }
    }
    FUZZ_CHECK(!port.is_open());
    return 0;
}
