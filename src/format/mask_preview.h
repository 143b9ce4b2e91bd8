#pragma once

#include <QByteArray>
#include <vector>

#include "core/app_state.h"
#include "format/edit_functions.h"
#include "format/mask_history.h"

namespace quayline {

// The sample text the editor offers for a mask of `length` characters: the
// alphabet up to 26, a longer English text beyond, in upper case.
QByteArray offered_sample_text(int length);

// What one preview step showed.
struct PreviewStep {
    enum class What {
        End,      // the mask has no further function: nothing changed
        Skipped,  // a code outside the nine: the texts stay, the cursor moved one cell
        Shown,    // a function applied to the text it receives
    };
    What what = What::End;
    MaskFunction function;
    QByteArray origin;  // the text the function received
    EditResult result;
    int depth = 0;      // the number of the function on display, 0 when none is
    bool more = false;  // may ">>" show a further function
    Status saved;       // the history write of the step
};

// The mask editor's walk through the functions of the active mask, one at a
// time, each applied to the text the functions before it produced. The
// texts travel through the history file, so stepping back shows a function
// again on the same text as before.
class MaskPreview {
public:
    MaskPreview(AppState& state, MaskHistory& history);

    void set_mask(int mask) { mask_ = mask; }
    int mask() const { return mask_; }

    // Forgets the walk: the history file goes, nothing is on display.
    void clear();
    // Starts the walk of the mask on `sample`: history line 1, the cursor at
    // the start of the mask's list.
    Status start(const QByteArray& sample);
    // The next function at the cursor.
    PreviewStep show_function();
    // Back over the function on display: the cursor addresses it again.
    void step_back_one();
    // "<<": back over two functions so that the next show_function shows
    // the previous one again. False when fewer than two were shown.
    bool step_back_to_previous();

    int mask_cursor() const { return mask_cursor_; }
    // The cell of the function on display, when there is one.
    std::optional<int> shown_function_cell() const {
        if (shown_steps_.empty()) return std::nullopt;
        return mask_cursor_ - shown_steps_.back();
    }
    int depth() const { return static_cast<int>(shown_steps_.size()); }
    int history_line() const { return history_line_; }
    const QByteArray& current_text() const { return current_text_; }
    // The function on display, when there is one.
    const std::optional<MaskFunction>& on_display() const { return on_display_; }
    bool at_list_start() const;
    bool at_terminator() const;

private:
    AppState& state_;
    MaskHistory& history_;
    int mask_ = 0;
    int mask_cursor_ = 0;
    std::vector<int> shown_steps_;
    int history_line_ = 1;
    QByteArray current_text_;
    std::optional<MaskFunction> on_display_;
};

}  // namespace quayline
