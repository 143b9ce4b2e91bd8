#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "simulators/base_simulator.h"

namespace quayline {

// Ways a simulated keyboard base can misbehave; one at a time.
enum class KeyboardBaseFault {
    None,
    NoAnswer,    // types nothing at all
    RefuseSave,  // answers "15" to every data block
    WrongCheck,  // types a configuration whose check byte is off by one
    StopTyping,  // stops for good after `fault_count` characters
    OddVersion,  // types the version without its last digit
};

struct KeyboardBaseOptions {
    KeyboardBaseFault fault = KeyboardBaseFault::None;
    int fault_count = 0;
    QString version_text = QStringLiteral("BX2210-07 SIM 1.0");
    int store_ms = 200;     // storing a save before the final "06"
    int restart_ms = 1000;  // restarting with the defaults before the second "06"
};

// One piece of the base's typing: `text`, starting `delay_ms` after the byte
// that asked for it.
struct Typing {
    int delay_ms = 0;
    QString text;
    friend bool operator==(const Typing&, const Typing&) = default;
};

// The base station's side of the keyboard link, without any I/O: the bytes
// decoded from the lock changes go in, what the base types comes out. It
// keeps its configuration memory as the serial simulator does.
class KeyboardBaseSimulator {
public:
    explicit KeyboardBaseSimulator(std::vector<int> memory = BaseSimulator::default_memory(),
                                   KeyboardBaseOptions options = {});

    std::vector<Typing> receive(std::uint8_t byte);
    // The PC went quiet in the middle of a command or a data block: what
    // was under way is given up.
    void abandon();

    // 257 groups of two digits and a blank: the 256 cells (0xFF past the end
    // of the memory) and the byte that makes their XOR 0.
    QString configuration_text() const;

    const std::vector<int>& memory() const { return memory_; }
    int resets() const { return resets_; }
    int saves_completed() const { return saves_completed_; }
    int typed() const { return typed_; }

private:
    std::vector<Typing> run_command();
    std::vector<Typing> finish_block();
    std::vector<Typing> type(std::vector<Typing> typing);

    std::vector<int> memory_;
    KeyboardBaseOptions options_;
    QByteArray command_;
    bool enq_expected_ = false;
    bool in_block_ = false;
    QByteArray block_;
    int resets_ = 0;
    int saves_completed_ = 0;
    int typed_ = 0;
};

}  // namespace quayline
