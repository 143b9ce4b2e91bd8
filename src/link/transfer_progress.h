#pragma once

#include <QString>
#include <vector>

#include "base/progress_reporter.h"
#include "base/prompt.h"
#include "link/base_connection.h"

namespace quayline {

// Shows a transfer with the base on progress panels as the cells cross the
// link, and beeps when it is complete.
class TransferProgress : public TransferObserver {
public:
    // A received cell's gauge counts it; a sent cell's counts those before it.
    enum class Direction { Receive, Send };

    TransferProgress(Prompt& prompt, Direction direction, std::vector<ProgressReporter*> panels,
                     QString caption, int end_ms);

    void transfer_started() override;
    void cell_transferred(int address) override;
    // Beep, the full gauge for `end_ms`, then the panels hide.
    void transfer_finished() override;
    // After a failure: hides the panels the transfer had shown.
    void hide_after_failure();

private:
    void set_all(int gauge, const QString& label);

    Prompt& prompt_;
    Direction direction_;
    std::vector<ProgressReporter*> panels_;
    QString caption_;
    int end_ms_;
    bool shown_ = false;
};

}  // namespace quayline
