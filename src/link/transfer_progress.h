#pragma once

#include <QString>
#include <vector>

#include "base/progress_reporter.h"
#include "base/prompt.h"
#include "core/app_state.h"
#include "link/base_connection.h"

namespace quayline {

// Shows a transfer with the base on progress panels and keeps the image
// copies cell by cell, as the cells cross the link.
class TransferProgress : public TransferObserver {
public:
    // Cells received go into the image and its base copy; cells sent go into
    // the base copy.
    enum class Direction { Receive, Send };

    TransferProgress(AppState& state, Prompt& prompt, Direction direction,
                     std::vector<ProgressReporter*> panels, QString caption, int end_ms);

    void transfer_started() override;
    void cell_transferred(int address, int value) override;
    // Beep, the full gauge for `end_ms`, then the panels hide.
    void transfer_finished() override;
    // After a failure: hides the panels the transfer had shown.
    void hide_after_failure();

private:
    void set_all(int gauge, const QString& label);

    AppState& state_;
    Prompt& prompt_;
    Direction direction_;
    std::vector<ProgressReporter*> panels_;
    QString caption_;
    int end_ms_;
    bool shown_ = false;
};

}  // namespace quayline
