#include "link/serial_connection.h"

#include "core/memory_map.h"
#include "link/nibble.h"

namespace quayline {

namespace {

const QByteArray kLoadCommand = QByteArrayLiteral("QRBLO");
const QByteArray kSaveCommand = QByteArrayLiteral("QRBSA");
const QByteArray kDefaultsCommand = QByteArrayLiteral("QRBDE");
const QByteArray kVersionCommand = QByteArrayLiteral("QRBVE");

// Closes the port when an exchange ends, whichever way it ends, unless the
// exchange hands the open port on.
class PortCloser {
public:
    explicit PortCloser(SerialPort& port) : port_(&port) {}
    ~PortCloser() {
        if (port_) port_->close();
    }
    PortCloser(const PortCloser&) = delete;
    PortCloser& operator=(const PortCloser&) = delete;
    void keep_open() { port_ = nullptr; }

private:
    SerialPort* port_;
};

}  // namespace

int serial_save_count(const ConfigImage& image, int cfg_size) {
    // After a keyboard load every cell is in use, and what lies beyond the
    // area end is not configuration: it must not reach the marker addresses.
    for (int a = cells::kMaskAreaFirst; a < cfg_size && a < cells::kCellCount; ++a)
        if (!image.is_empty(a) && image.value(a) == cells::kEndOfMasks) return a + 1;
    return cfg_size;
}

SerialConnection::SerialConnection(SerialPort& port, const LinkSettings& settings,
                                   DeviceResolver devices, SerialTimings timings, PortNamer names)
    : port_(port),
      settings_(settings),
      devices_(std::move(devices)),
      names_(std::move(names)),
      timings_(timings) {
    QObject::connect(&port_, &SerialPort::failed, &notice_context_,
                     [this] { line_failed_ = true; });
}

FailureNotice SerialConnection::failure_notice(LinkOperation) const {
    return {kCommErrorTitle, PromptIcon::Question};
}

Status SerialConnection::check() { return probe_link_port(port_, settings_, devices_, names_); }

Status SerialConnection::open() {
    line_failed_ = false;
    const PortOpenError error = open_link_port(port_, settings_, devices_);
    if (error == PortOpenError::None) return {};
    return failure(port_open_message(error, names_(settings_.port),
                                     port_failure_text(port_, settings_.port, devices_)));
}

// --- line primitives -------------------------------------------------------

void SerialConnection::flush_input() {
    while (port_.bytes_waiting() > 0) port_.read(port_.bytes_waiting());
}

void SerialConnection::line_break() {
    // A line that cannot hold a break (a pseudo-terminal) still gets the
    // pause, so the base sees the same timing.
    port_.set_break(true);
    pause_ms(timings_.break_ms);
    port_.set_break(false);
}

// Waits for `count` bytes until the armed deadline; a line that has hung up
// answers at once with what it still holds.
bool SerialConnection::wait_for(qint64 count) {
    if (line_failed_) return port_.bytes_waiting() >= count;
    return wait_for_bytes(port_, count, deadline_);
}

// One character, waiting for it until the armed deadline.
bool SerialConnection::read_char(char& c) {
    if (!wait_for(1)) return false;
    const QByteArray one = port_.read(1);
    if (one.isEmpty()) return false;
    c = one.at(0);
    return true;
}

// Two characters known to be waiting, decoded.
int SerialConnection::read_pair() {
    const QByteArray two = port_.read(2);
    return two.size() == 2 ? nibble::decode(two[0], two[1]) : -1;
}

// --- the exchange steps ----------------------------------------------------

Status SerialConnection::common_opening(const QByteArray& command, const QString& missing_text) {
    flush_input();
    line_break();
    deadline_.arm(timings_.answer_ms);
    port_.write(command);
    if (!wait_for(1)) return failure(kNotConnected);
    return sync_to_stx(missing_text);
}

Status SerialConnection::sync_to_stx(const QString& missing_text) {
    // Skipped DC1/DC3 count against the bound too: a line that sends nothing
    // else must not keep the search going either.
    int chars_left = 2 * kMaxStxSearchPairs;
    const auto missing = [&] { return failure(line_failed_ ? kNotConnected : missing_text); };
    for (;;) {
        deadline_.arm(timings_.answer_ms);
        if (!wait_for(2)) return failure(kNotConnected);
        // A character that follows skipped DC1/DC3 may still be on its way:
        // it gets what is left of the same deadline.
        char first = 0;
        do {
            if (--chars_left < 0) return failure(kNotConnected);
            if (!read_char(first)) return missing();
        } while (first == nibble::kDc1 || first == nibble::kDc3);
        char second = 0;
        if (--chars_left < 0) return failure(kNotConnected);
        if (!read_char(second)) return missing();
        if (nibble::decode(first, second) == nibble::kStx) return {};
    }
}

Reception SerialConnection::receive_cells(TransferObserver& observer) {
    observer.transfer_started();
    Reception received;
    for (;;) {
        deadline_.arm(timings_.answer_ms);
        if (!wait_for(2)) {
            received.outcome = failure(kNotConnected);
            return received;
        }
        const QByteArray two = port_.read(2);
        if (nibble::is_stream_end(two[0])) break;
        // The image has 256 cells: a longer stream is not this base's memory.
        if (received.cells.size() >= static_cast<std::size_t>(cells::kCellCount)) {
            received.outcome = failure(kNotConnected);
            return received;
        }
        received.cells.push_back(static_cast<std::uint8_t>(nibble::decode(two[0], two[1])));
        observer.cell_transferred(static_cast<int>(received.cells.size()) - 1);
    }
    observer.transfer_finished();
    return received;
}

Result<QString> SerialConnection::read_until_etx(int max_pairs) {
    QString text;
    for (;;) {
        deadline_.arm(timings_.answer_ms);
        if (!wait_for(2)) return failure(kNotConnected);
        const int byte = read_pair();
        if (byte == nibble::kEtx) return text;
        if (text.size() >= max_pairs) return failure(kNotConnected);
        text.append(QChar(byte));
    }
}

Status SerialConnection::send_records(const ConfigImage& image, int cfg_size,
                                      TransferObserver& observer, int& cells_sent) {
    for (int i = 0; i < cfg_size; ++i) {
        const int v = image.value(i);
        port_.write(nibble::pair(i) + nibble::pair(v));
        cells_sent = i + 1;
        observer.cell_transferred(i);
        deadline_.arm(timings_.echo_ms);
        if (!wait_for(4)) return failure(line_failed_ ? kNotConnected : kTryAgain);
        const int address = read_pair();
        const int value = read_pair();
        if (address != i || value != v) {
            port_.write(nibble::pair(nibble::kAbortMarker));
            return failure(kTryAgain);
        }
    }
    port_.write(nibble::pair(nibble::kEndMarker));
    return {};
}

// --- operations ------------------------------------------------------------

Reception SerialConnection::load(TransferObserver& observer) {
    if (Status opened = open(); !opened) return {{}, opened};
    PortCloser closer(port_);
    if (Status answered = common_opening(kLoadCommand, kUndefined); !answered)
        return {{}, answered};
    return receive_cells(observer);
}

Transmission SerialConnection::save(const ConfigImage& image, int cfg_size,
                                    TransferObserver& observer) {
    Transmission sent;
    const int count = serial_save_count(image, cfg_size);
    if (count > nibble::kAbortMarker) {
        sent.outcome = failure(kSaveNeedsKeyboardLine);
        return sent;
    }
    if (Status opened = open(); !opened) return {0, opened};
    PortCloser closer(port_);
    if (Status answered = common_opening(kSaveCommand, kNotConnected); !answered)
        return {0, answered};
    observer.transfer_started();
    sent.outcome = send_records(image, count, observer, sent.cells_sent);
    if (sent.outcome) observer.transfer_finished();
    return sent;
}

Status SerialConnection::start_defaults() {
    if (Status opened = open(); !opened) return opened;
    PortCloser closer(port_);
    if (Status answered = common_opening(kDefaultsCommand, kNotConnected); !answered)
        return answered;
    // The answer's content is not used; each pair gets the usual deadline.
    if (Result<QString> answer = read_until_etx(kMaxDefaultsPairs); !answer)
        return answer.failure();
    // The reload follows on the same open line once the user has been told.
    closer.keep_open();
    return {};
}

Reception SerialConnection::reload_defaults(TransferObserver& observer) {
    if (!port_.is_open()) {
        if (Status opened = open(); !opened) return {{}, opened};
    }
    PortCloser closer(port_);
    if (Status answered = common_opening(kLoadCommand, kNotConnected); !answered)
        return {{}, answered};
    return receive_cells(observer);
}

Result<QString> SerialConnection::version(TransferObserver& observer) {
    if (Status opened = open(); !opened) return opened.failure();
    PortCloser closer(port_);
    if (Status answered = common_opening(kVersionCommand, kNotConnected); !answered)
        return answered.failure();
    Result<QString> text = read_until_etx(kMaxVersionChars);
    if (text) observer.transfer_finished();
    return text;
}

Status SerialConnection::reset() {
    return failure(QStringLiteral("The serial link has no reset; use the keyboard link."));
}

}  // namespace quayline
