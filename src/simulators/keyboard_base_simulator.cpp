/*
 * Plays the base station's end of the keyboard link: receive() takes one decoded byte at a time
 * and returns the pieces of text the base types, each with its delay. Bytes gather into a command
 * until CR runs it, except after MSAVE, when a block of fixed length is collected and checked.
 * MLOAD and MDEFAULT are acknowledged first, and the configuration follows when the PC sends ENQ.
 * Each answer passes through type(), which applies the typing faults and counts the characters.
 */
#include "simulators/keyboard_base_simulator.h"

#include "core/config_image.h"

namespace quayline {

namespace {

constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kEnq = 0x05;
constexpr int kLongestCommand = 16;
constexpr int kBlockLength = cells::kCellCount + 1;  // the cells and their XOR

const QString kAck = QStringLiteral("06");

}  // namespace

KeyboardBaseSimulator::KeyboardBaseSimulator(std::vector<int> memory, KeyboardBaseOptions options)
    : memory_(std::move(memory)), options_(std::move(options)) {
    if (memory_.size() > static_cast<std::size_t>(cells::kCellCount))
        memory_.resize(cells::kCellCount);
}

QString KeyboardBaseSimulator::configuration_text() const {
    QString text;
    int check = 0;
    for (int k = 0; k < cells::kCellCount; ++k) {
        // A short memory is filled up with 0xFF, so the text has the same length for any memory.
        const int v = k < static_cast<int>(memory_.size()) ? memory_[k] : 0xFF;
        check ^= v;
        text += hex2(v) + QLatin1Char(' ');
    }
    if (options_.fault == KeyboardBaseFault::WrongCheck) check ^= 1;
    return text + hex2(check) + QLatin1Char(' ');
}

std::vector<Typing> KeyboardBaseSimulator::receive(std::uint8_t byte) {
    // This comes first because a data byte may equal CR or ENQ and must not be read as one.
    if (in_block_) {
        block_.append(static_cast<char>(byte));
        return block_.size() == kBlockLength ? type(finish_block()) : std::vector<Typing>{};
    }
    // Within a command ENQ is an ordinary character. At its start it is answered once per MLOAD or
    // MDEFAULT.
    if (byte == kEnq && command_.isEmpty()) {
        if (!enq_expected_) return {};
        enq_expected_ = false;
        return type({{0, configuration_text()}});
    }
    if (byte != kCr) {
        command_.append(static_cast<char>(byte));
        // Drops the oldest character, so input without a CR cannot grow without end.
        if (command_.size() > kLongestCommand) command_.remove(0, 1);
        return {};
    }
    return type(run_command());
}

// enq_expected_ is left alone: an ENQ still owed an answer gets it after the pause.
void KeyboardBaseSimulator::abandon() {
    command_.clear();
    in_block_ = false;
    block_.clear();
}

std::vector<Typing> KeyboardBaseSimulator::run_command() {
    const QByteArray command = command_;
    command_.clear();
    // Any CR, even after an unknown or empty command, withdraws the permission for ENQ.
    enq_expected_ = false;
    if (command == "MLOAD") {
        enq_expected_ = true;
        return {{0, kAck}};
    }
    if (command == "MDEFAULT") {
        memory_ = BaseSimulator::default_memory();
        enq_expected_ = true;
        return {{0, kAck}, {options_.restart_ms, kAck}};
    }
    if (command == "MSAVE") {
        in_block_ = true;
        block_.clear();
        return {{0, kAck}};
    }
    if (command == "MVERSION") {
        QString digits;
        // Each character becomes two hex digits: "B" is typed as "42".
        for (QChar c : options_.version_text) digits += hex2(c.unicode() & 0xFF);
        if (options_.fault == KeyboardBaseFault::OddVersion) digits.chop(1);
        return {{0, digits + QLatin1Char('\r')}};
    }
    if (command == "MRESET") {
        ++resets_;
        return {{0, kAck}};
    }
    return {};
}

std::vector<Typing> KeyboardBaseSimulator::finish_block() {
    in_block_ = false;
    int check = 0;
    // The last byte is the XOR of the cells, so an intact block comes to 0.
    for (char c : block_) check ^= static_cast<std::uint8_t>(c);
    if (check != 0 || options_.fault == KeyboardBaseFault::RefuseSave)
        return {{0, QStringLiteral("15")}};
    memory_.assign(block_.begin(), block_.begin() + cells::kCellCount);
    // Where char is signed, 0xFF arrives as -1; the mask makes it 255 again.
    for (int& v : memory_) v &= 0xFF;
    ++saves_completed_;
    return {{0, kAck}, {options_.store_ms, kAck}};
}

// What the base really types, after its fault.
std::vector<Typing> KeyboardBaseSimulator::type(std::vector<Typing> typing) {
    if (options_.fault == KeyboardBaseFault::NoAnswer) return {};
    if (options_.fault == KeyboardBaseFault::StopTyping) {
        for (Typing& t : typing) {
            // typed_ runs on across calls. With fault_count 5 and 4 characters typed, "06" is cut
            // to "0" and later pieces come out empty.
            const int left = std::max(0, options_.fault_count - typed_);
            t.text.truncate(left);
            typed_ += static_cast<int>(t.text.size());
        }
        std::erase_if(typing, [](const Typing& t) { return t.text.isEmpty(); });
        return typing;
    }
    for (const Typing& t : typing) typed_ += static_cast<int>(t.text.size());
    return typing;
}

}  // namespace quayline
