#pragma once

#include <QString>

namespace quayline {

// A pseudo-terminal pair: the program keeps the master side and another
// program opens the slave path as if it were a serial device. The slave side
// is held open here as well and set to raw mode, so the master never sees a
// hang-up between the other program's sessions and nothing is ever echoed.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    // Empty on success, else why it failed.
    QString open();
    int master_fd() const { return master_; }
    const QString& slave_path() const { return slave_path_; }

private:
    int master_ = -1;
    int slave_ = -1;
    QString slave_path_;
};

}  // namespace quayline
