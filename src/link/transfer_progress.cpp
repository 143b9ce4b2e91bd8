/*
 * Turns cell addresses into gauge values from 0 to 255 with percent labels and shows them on all
 * panels alike. shown_ is set at the start and cleared at either ending, so panels are hidden only
 * after they were shown.
 */
#include "link/transfer_progress.h"

#include "link/link_wait.h"

namespace quayline {

namespace {

// Whole percents, rounded down: 128 gives 50 %.
QString percent_label(int n) { return QString::number(n * 100 / 255) + QStringLiteral(" %"); }

}  // namespace

TransferProgress::TransferProgress(Prompt& prompt, Direction direction,
                                   std::vector<ProgressReporter*> panels, QString caption,
                                   int end_ms)
    : prompt_(prompt),
      direction_(direction),
      panels_(std::move(panels)),
      caption_(std::move(caption)),
      end_ms_(end_ms) {}

void TransferProgress::set_all(int gauge, const QString& label) {
    for (auto* p : panels_) p->set_progress(gauge, label);
}

void TransferProgress::transfer_started() {
    shown_ = true;
    for (auto* p : panels_) {
        p->set_progress(0, QStringLiteral("0 %"));
        p->show_progress(caption_);
    }
}

void TransferProgress::cell_transferred(int address) {
    // Address 254 reads 100 % when received but 99 % when sent, as that cell is still on its way.
    if (direction_ == Direction::Receive) {
        set_all(address + 1, percent_label(address + 1));  // cells received so far
    } else {
        set_all(address, percent_label(address));  // the cell being sent
    }
}

void TransferProgress::transfer_finished() {
    prompt_.beep();
    // The beep above comes even when the panels were not shown.
    if (!shown_) return;
    set_all(255, QStringLiteral("100 %"));
    pause_ms(end_ms_);
    for (auto* p : panels_) p->hide_progress();
    shown_ = false;
}

void TransferProgress::hide_after_failure() {
    if (!shown_) return;
    for (auto* p : panels_) p->hide_progress();
    shown_ = false;
}

}  // namespace quayline
