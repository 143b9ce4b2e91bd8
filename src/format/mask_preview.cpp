#include "format/mask_preview.h"

#include "format/mask_area.h"

namespace quayline {

namespace {

constexpr int kShortSampleLength = 26;

const QByteArray& long_sample_text() {
    static const QByteArray text = QByteArrayLiteral(
                                       "This_is_a_text_for_testing_the_mask_functions_that_you_can_"
                                       "create"
                                       "_in_the_Base_decoder.This_way_it_will_be_easier"
                                       "_for_you_to_see_how_the_functions_affect_your_data."
                                       "This_is_the_original_text_to_which_the_mask_is_applied."
                                       "You_should_see_the_window_bellow_to_see_how_the_text_is_"
                                       "affected"
                                       "_by_the_function.")
                                       .toUpper();
    return text;
}

}  // namespace

QByteArray offered_sample_text(int length) {
    // A length of 5 gives "ABCDE"; 27 takes its characters from the long text instead.
    if (length <= kShortSampleLength)
        return QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").left(length);
    return long_sample_text().left(length);
}

MaskPreview::MaskPreview(AppState& state, MaskHistory& history)
    : state_(state), history_(history) {}

// The cursor, line number and current text keep their old values, so start() must run before the
// next show_function.
void MaskPreview::clear() {
    history_.remove();
    shown_steps_.clear();
    on_display_.reset();
}

Status MaskPreview::start(const QByteArray& sample) {
    shown_steps_.clear();
    on_display_.reset();
    history_line_ = 1;
    current_text_ = sample;
    mask_cursor_ = find_mask_start(state_.cfg_image, state_.cfg_size, mask_);
    return history_.write_history_line(history_line_, current_text_);
}

PreviewStep MaskPreview::show_function() {
    PreviewStep step;
    step.depth = depth();
    const MaskStep read = read_mask_step(state_.cfg_image, state_.cfg_size, mask_cursor_);
    // At the end nothing moves, and `more` stays false.
    if (read.what == MaskStep::What::End) return step;

    if (read.what == MaskStep::What::Unknown) {
        // Neither the history nor the depth counts a skipped code; only the cursor goes on.
        step.what = PreviewStep::What::Skipped;
    } else {
        step.what = PreviewStep::What::Shown;
        step.function = read.function;
        // After a step back, current_text_ still holds a later text, while the history has the one
        // this function received. If the line cannot be read, the text in memory serves.
        if (auto line = history_.read_history_line(history_line_)) current_text_ = *line;
        step.origin = current_text_;
        step.result = apply_mask_function(current_text_, read.function);
        ++history_line_;
        current_text_ = step.result.text;
        step.saved = history_.write_history_line(history_line_, current_text_);
        // The number of cells is noted before the cursor moves, as a step back subtracts it.
        shown_steps_.push_back(read.next - mask_cursor_);
        on_display_ = read.function;
        step.depth = depth();
    }
    mask_cursor_ = read.next;
    // A range failure ends the walk even if further functions follow.
    step.more =
        step.result.outcome != EditOutcome::RangeFailure &&
        read_mask_step(state_.cfg_image, state_.cfg_size, mask_cursor_).what != MaskStep::What::End;
    return step;
}

// on_display() and current_text() keep their values until the next show_function.
void MaskPreview::step_back_one() {
    if (shown_steps_.empty()) return;
    mask_cursor_ -= shown_steps_.back();
    shown_steps_.pop_back();
    --history_line_;
}

bool MaskPreview::step_back_to_previous() {
    if (shown_steps_.size() < 2) return false;
    // With three functions shown the line goes from 4 to 2, the input of function 2.
    history_line_ -= 2;
    for (int i = 0; i < 2; ++i) {
        mask_cursor_ -= shown_steps_.back();
        shown_steps_.pop_back();
    }
    return true;
}

bool MaskPreview::at_list_start() const {
    // The start is looked up afresh, so it fits the image as it is after an edit.
    return mask_cursor_ == find_mask_start(state_.cfg_image, state_.cfg_size, mask_);
}

bool MaskPreview::at_terminator() const {
    return read_mask_step(state_.cfg_image, state_.cfg_size, mask_cursor_).what ==
           MaskStep::What::End;
}

}  // namespace quayline
