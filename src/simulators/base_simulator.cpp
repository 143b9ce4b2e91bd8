/*
 * Plays the base station's end of the serial protocol: receive() takes the PC's bytes one by one
 * and collects the answers. In command mode the latest characters are matched against the known
 * commands; a save command switches to save mode, where save_char() takes records and echoes them
 * until an end or abort marker switches back. A save builds up in pending_ and replaces memory_
 * only at the end marker. The chosen fault alters the answers, or what is stored, at fixed points
 * along this path.
 */
#include "simulators/base_simulator.h"

#include "core/param_table.h"
#include "link/nibble.h"

namespace quayline {

namespace {

constexpr int kCommandLength = 5;
// A stream ends with a character whose high bits are set and one more.
const QByteArray kStreamEnd = QByteArrayLiteral("\xFF\xFF");
// What a base that never synchronises sends instead of STX.
constexpr int kNoStxPairs = 8;

QByteArray pairs_of(const QByteArray& text) {
    QByteArray out;
    // The cast keeps characters from 0x80 up from turning negative where char is signed.
    for (char c : text) out += nibble::pair(static_cast<unsigned char>(c));
    return out;
}

}  // namespace

std::vector<int> BaseSimulator::default_memory() { return default_configuration(); }

BaseSimulator::BaseSimulator(std::vector<int> memory, BaseSimOptions options)
    : memory_(std::move(memory)), options_(std::move(options)) {
    if (memory_.size() > static_cast<std::size_t>(cells::kCellCount))
        memory_.resize(cells::kCellCount);
}

// Counts as neither a completed nor an aborted save. pending_ may keep old cells, since the next
// save command fills it anew.
void BaseSimulator::line_break() {
    mode_ = Mode::Command;
    command_.clear();
    record_.clear();
}

QByteArray BaseSimulator::receive(const QByteArray& bytes) {
    QByteArray out;
    new_command_ = false;
    for (char c : bytes) {
        // A letter cannot be part of a save record: the PC gave up and is
        // starting a new command.
        if (mode_ == Mode::Save && nibble::is_stream_end(c)) line_break();
        if (mode_ == Mode::Save) {
            out += save_char(c);
            continue;
        }
        command_.append(c);
        // Keeping the last five characters lets a command be found after noise: "ABQRBVE" ends up
        // as "QRBVE".
        if (command_.size() > kCommandLength) command_.remove(0, command_.size() - kCommandLength);
        if (command_.size() == kCommandLength) {
            const QByteArray answer = run_command(command_);
            // Null means the characters match no command yet, so the window is kept and slides on
            // with the next one.
            if (!answer.isNull()) {
                command_.clear();
                new_command_ = true;
            }
            out += answer;
        }
    }
    // The bytes were still processed, so a save or a reset to defaults takes effect even though
    // nothing is answered.
    if (options_.fault == BaseFault::NoAnswer) return {};
    return out;
}

QByteArray BaseSimulator::answer_start() const {
    QByteArray out;
    if (options_.fault == BaseFault::Dc1Dc3) out += QByteArrayLiteral("\x11\x13");
    if (options_.fault == BaseFault::NoStx) {
        for (int i = 0; i < kNoStxPairs; ++i) out += nibble::pair(0x30 + i);
        return out;
    }
    return out + nibble::pair(nibble::kStx);
}

QByteArray BaseSimulator::cell_stream() const {
    QByteArray out = answer_start();
    if (options_.fault == BaseFault::NoStx) return out;
    for (std::size_t i = 0; i < memory_.size(); ++i) {
        // With fault_cell 3, cells 0 to 2 go out and the stream breaks off without its end
        // characters.
        if (options_.fault == BaseFault::SilentAfter && static_cast<int>(i) == options_.fault_cell)
            return out;
        out += nibble::pair(memory_[i]);
    }
    return out + kStreamEnd;
}

// An empty result that is not null means "command taken, nothing to send".
QByteArray BaseSimulator::run_command(const QByteArray& command) {
    if (command == "QRBLO") return cell_stream();
    if (command == "QRBVE") {
        const QByteArray start = answer_start();
        if (options_.fault == BaseFault::NoStx) return start;
        return start + pairs_of(options_.version_text.toLatin1()) + nibble::pair(nibble::kEtx);
    }
    if (command == "QRBDE") {
        const QByteArray start = answer_start();
        // With this fault the command ends here and the memory keeps its contents.
        if (options_.fault == BaseFault::NoStx) return start;
        memory_ = default_memory();
        return start + pairs_of("OK") + nibble::pair(nibble::kEtx);
    }
    if (command == "QRBSA") {
        mode_ = Mode::Save;
        record_.clear();
        // Working on a copy leaves memory_ as it was if the save is aborted or broken off.
        pending_ = memory_;
        records_ = 0;
        return answer_start();
    }
    return QByteArray();
}

QByteArray BaseSimulator::save_char(char c) {
    record_.append(c);
    // A record is four characters, two for the address and two for the value. A marker stands
    // where the address would and is complete after two, so it must be checked before the value is
    // awaited.
    if (record_.size() == 2) {
        const int address = nibble::decode(record_[0], record_[1]);
        if (address == nibble::kEndMarker || address == nibble::kAbortMarker) {
            if (address == nibble::kEndMarker) {
                // The PC sends cells 0..n-1: the memory in use is what it sent.
                pending_.resize(static_cast<std::size_t>(records_));
                // After 200 records the memory has 200 cells, even if it had more before.
                memory_ = pending_;
                ++saves_completed_;
            } else {
                ++saves_aborted_;
            }
            line_break();
        }
        return {};
    }
    if (record_.size() < 4) return {};
    const int address = nibble::decode(record_[0], record_[1]);
    int value = nibble::decode(record_[2], record_[3]);
    record_.clear();
    // The faults count records in order of arrival, not by address.
    const int index = records_++;
    // An address past the end grows the copy, and the cells skipped over become 0.
    if (static_cast<std::size_t>(address) >= pending_.size())
        pending_.resize(static_cast<std::size_t>(address) + 1, 0);
    pending_[static_cast<std::size_t>(address)] = value;
    // What a failing memory does: the line saw the right value.
    if (options_.fault == BaseFault::StoreWrong && index == options_.fault_cell)
        pending_[static_cast<std::size_t>(address)] = value ^ 0x01;
    switch (options_.fault) {
        case BaseFault::SilentAfter:
            // Only the echo is withheld; the cell is already in pending_.
            if (index >= options_.fault_cell) return {};
            break;
        case BaseFault::WrongEcho:
            // Changes the echo alone: a stored 0x41 is echoed as 0x40.
            if (index == options_.fault_cell) value ^= 0x01;
            break;
        case BaseFault::RefuseSave:
            return nibble::pair(nibble::kAbortMarker) + nibble::pair(0);
        default:
            break;
    }
    return nibble::pair(address) + nibble::pair(value);
}

}  // namespace quayline
