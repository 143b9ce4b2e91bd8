#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/config_image.h"

namespace quayline {

// Ways a simulated base can misbehave; one at a time.
enum class BaseFault {
    None,
    NoAnswer,     // answers nothing at all
    NoStx,        // answers, but with pairs that never decode to STX
    SilentAfter,  // stops after `fault_cell` cells of a stream or echoes of a save
    WrongEcho,    // echoes a wrong value for cell `fault_cell` of a save
    Dc1Dc3,       // sends DC1 and DC3 before every STX
    RefuseSave,   // echoes an abort instead of the first save record
    StoreWrong,   // echoes cell `fault_cell` of a save right, but stores it wrong
};

struct BaseSimOptions {
    BaseFault fault = BaseFault::None;
    int fault_cell = 0;
    QString version_text = QStringLiteral("BX2210-07 SIM 1.0");
};

// The base station's side of the serial protocol, without any I/O: bytes the
// PC sent go in, the bytes the base answers come out. It starts from a
// configuration memory and keeps what a save stores.
class BaseSimulator {
public:
    // The defaults of the parameter table with empty masks.
    static std::vector<int> default_memory();

    explicit BaseSimulator(std::vector<int> memory = default_memory(), BaseSimOptions options = {});

    // Feeds what the PC sent; returns what the base answers right away.
    QByteArray receive(const QByteArray& bytes);
    // A line break seen on the line: whatever was under way is dropped.
    void line_break();

    // Whether the last receive() began a new command: what was still being
    // sent for an earlier one is then of no use to the PC.
    bool new_command() const { return new_command_; }

    const std::vector<int>& memory() const { return memory_; }
    int saves_completed() const { return saves_completed_; }
    int saves_aborted() const { return saves_aborted_; }

private:
    enum class Mode { Command, Save };

    QByteArray run_command(const QByteArray& command);
    QByteArray answer_start() const;
    QByteArray cell_stream() const;
    QByteArray save_char(char c);

    std::vector<int> memory_;
    BaseSimOptions options_;
    Mode mode_ = Mode::Command;
    QByteArray command_;
    QByteArray record_;         // characters of the save record under way
    std::vector<int> pending_;  // cells of the save under way
    int records_ = 0;           // save records seen so far
    bool new_command_ = false;
    int saves_completed_ = 0;
    int saves_aborted_ = 0;
};

}  // namespace quayline
