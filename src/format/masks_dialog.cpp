/*
 * Edits the masks straight in the configuration image and shows, on a sample text, what each
 * function does. Choosing a mask or a new length leads to load_mask, which gets a sample, restarts
 * the preview and shows the first function; each later step goes through show_function, which
 * hands one PreviewStep to the display and reports its problems. Edits from the function dialog
 * are applied at the preview's cursor, which therefore has to be stepped back or left in place to
 * suit the edit. Since changes take effect at once, Cancel works by restoring the snapshot.
 */
#include "format/masks_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "core/memory_map.h"
#include "format/mask_area.h"
#include "format/mask_description.h"
#include "format/preview_text.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

MasksDialog::MasksDialog(AppState& state, Prompt& prompt, QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt), preview_(state, history_) {
    BusyCursor busy;
    prepare_dialog(this, "frm_mask", QStringLiteral("Masks"));
    build_controls();
    // This has to come before load_mask, which may already write a type cell; Cancel then undoes
    // that too.
    mask_snapshot_.take_snapshot(state_);
    for (int number = 1; number <= cells::kMaskCount; ++number)
        active_mask_list_->addItem(QString::number(number));
    active_mask_list_->setCurrentIndex(0);
    preview_.set_mask(0);
    // If the first mask has a length, this can ask for a sample text before the dialog itself is
    // visible.
    load_mask();
    // Until here active_mask_clicked ignores anything the list sends.
    loaded_ = true;
    center_on_screen(this);
}

int MasksDialog::stored_length() const { return mask_length(state_.cfg_image, mask()); }

bool MasksDialog::eventFilter(QObject* watched, QEvent* event) {
    for (QPlainTextEdit* box : {origin_text_box_, destination_text_box_}) {
        QLabel* position =
            box == origin_text_box_ ? origin_position_panel_ : destination_position_panel_;
        if (watched == box && event->type() == QEvent::KeyPress) {
            // The texts change only through the preview: a typed character is
            // refused; Tab, Return, Escape and the caret keys work as anywhere.
            const auto* key = static_cast<QKeyEvent*>(event);
            // Ctrl+Tab leaves a text box too, as it does where Tab is typed.
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                (key->modifiers() & Qt::ControlModifier))
                return focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier) &&
                                          key->key() == Qt::Key_Tab);
            const QString typed = key->text();
            // Return carries 0x0D and the arrow keys carry no text, so both pass on to the box;
            // "A" beeps and is swallowed.
            if (typed.isEmpty() || typed[0].unicode() < 0x20 || typed[0].unicode() == 0x7F)
                return false;
            prompt_.beep();
            return true;
        }
        // Mouse presses reach the viewport and not the box. At this moment the caret has not moved
        // yet, so the position is worked out from the click; the event then goes on as usual.
        if (watched == box->viewport() && event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            position->setText(
                QString::number(box->cursorForPosition(mouse->position().toPoint()).position()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MasksDialog::tell_failure(const QString& title, const Status& status) {
    prompt_.beep();
    prompt_.tell(title, status.reason(), PromptIcon::Error);
}

void MasksDialog::clear_positions() {
    origin_position_panel_->clear();
    destination_position_panel_->clear();
}

QByteArray MasksDialog::ask_sample_text(int length) {
    const QString title = QStringLiteral("Mask length for MASK %1").arg(mask() + 1);
    const QString label =
        QStringLiteral(
            "You can use the default text to see how functions act or you can enter "
            "your own data.\r\rExpected length:  %1")
            .arg(length);
    const QByteArray offered = offered_sample_text(length);
    // Asks again until the length fits. Cancelling or an empty answer ends the loop with the
    // offered text.
    for (;;) {
        prompt_.beep();
        const auto answer = prompt_.input_text(title, label, QString::fromLatin1(offered));
        if (!answer || answer->isEmpty()) return offered;
        // The length is tested on the converted text, which is what the functions will receive,
        // and not on the answer as typed.
        const QByteArray text = sample_from_answer(*answer);
        if (text.size() == length) return text;
    }
}

void MasksDialog::load_mask() {
    BusyCursor busy;
    preview_.clear();
    display_.clear();
    const int length = stored_length();
    // A mask without length applies to all types, and says so in its cell.
    if (length == 0) set_mask_type(state_.cfg_image, mask(), 0);
    show_view();  // the texts empty while the sample is asked for
    if (length == 0) return;
    // A mask without functions is asked for a sample on each load; one with functions keeps its
    // sample, so coming back to it asks nothing.
    if (!mask_has_functions(state_.cfg_image, state_.cfg_size, mask()))
        sample_texts_[mask()].clear();
    if (sample_texts_[mask()].isEmpty()) sample_texts_[mask()] = ask_sample_text(length);
    // An unlisted type shows as "ALL TYPES" and is written so.
    open_mask_type(state_.cfg_image, mask());
    start_preview();
    show_function();
}

void MasksDialog::start_preview() {
    display_.start(sample_texts_[mask()]);
    // A failed write is reported but does not stop the preview, which also holds the sample in
    // memory.
    if (const Status saved = preview_.start(sample_texts_[mask()]); !saved)
        tell_failure(QStringLiteral("Masks"), saved);
}

void MasksDialog::show_function() {
    BusyCursor busy;
    const PreviewStep step = preview_.show_function();
    display_.show(step);
    show_view();
    // The view is already up to date here, so the user sees the step behind the message.
    if (const std::optional<QString> problem = step_problem(step)) {
        prompt_.beep();
        prompt_.tell(function_caption(step.function.kind), *problem, PromptIcon::Error);
    }
    if (step.what == PreviewStep::What::Shown && !step.saved)
        tell_failure(QStringLiteral("Masks"), step.saved);
}

void MasksDialog::next_clicked() {
    show_function();
    // The positions were clicked in texts that have now been replaced.
    clear_positions();
}

void MasksDialog::previous_clicked() {
    // With fewer than two functions shown there is no previous one, and the view stays.
    if (preview_.step_back_to_previous()) show_function();
    clear_positions();
}

void MasksDialog::active_mask_clicked(int index) {
    if (!loaded_ || index < 0) return;
    preview_.set_mask(index);
    load_mask();
}

void MasksDialog::length_clicked(int index) {
    if (index < 0) return;
    const int stored = stored_length();
    // Nothing is lost when a mask has no functions, so its length changes without a question. Its
    // sample goes even if the same length is picked.
    if (!mask_has_functions(state_.cfg_image, state_.cfg_size, mask())) {
        sample_texts_[mask()].clear();
        if (index == stored) return;
        // The entry's index is the length itself.
        set_mask_length(state_.cfg_image, mask(), index);
        load_mask();
    } else if (index != stored) {
        prompt_.beep();
        if (prompt_.ask_yes_no(QStringLiteral("Define New length"),
                               QStringLiteral("The active mask should be redefined when changing "
                                              "the Mask Length.\rProceed anyway ?."))) {
            set_mask_length(state_.cfg_image, mask(), index);
            // The old sample has the old length. load_mask would use it again for a mask that has
            // functions, so it must go first.
            sample_texts_[mask()].clear();
            load_mask();
        } else {
            show_view();  // the list shows the stored length again
        }
    }
}

void MasksDialog::type_clicked(int index) {
    if (index < 0) return;
    set_mask_type(state_.cfg_image, mask(), index);
}

// load_mask is not used here because it could ask for a sample; after a removal nothing is to be
// on display.
void MasksDialog::clear_after_removal() {
    preview_.clear();
    display_.clear();
    show_view();
    clear_positions();
}

void MasksDialog::remove_mask_clicked() {
    prompt_.beep();
    if (!prompt_.ask_yes_no(
            QStringLiteral("Remove Active Mask"),
            QStringLiteral("The active mask will be removed !!\rProceed anyway ?.")))
        return;
    // On failure the sample and the preview stay as they were.
    if (const Status cleared = clear_mask(state_, mask()); !cleared) {
        tell_failure(QStringLiteral("Remove Active Mask"), cleared);
        return;
    }
    sample_texts_[mask()].clear();
    clear_after_removal();
}

void MasksDialog::remove_all_masks_clicked() {
    prompt_.beep();
    if (!prompt_.ask_yes_no(QStringLiteral("Remove All Masks"),
                            QStringLiteral("All masks will be removed !!\rProceed anyway ?.")))
        return;
    // Samples are kept per mask, so removing all masks drops every one, not just the active
    // mask's.
    for (QByteArray& sample : sample_texts_) sample.clear();
    reset_mask_area(state_);
    clear_after_removal();
}

FunctionDialogInput MasksDialog::function_dialog_input(FunctionDialogMode mode) const {
    FunctionDialogInput input;
    input.mode = mode;
    // Stepping back leaves on_display() set, so the depth decides whether a function is really on
    // display.
    input.on_display = preview_.depth() > 0 ? preview_.on_display() : std::nullopt;
    const bool after_shown = mode == FunctionDialogMode::Add && input.on_display;
    // An added function receives the result of the one shown, while a modified or removed one
    // received its origin. If the shown function turned 7 characters into 8, Add offers positions
    // for 8 and Modify for 7.
    input.reference_length =
        static_cast<int>(after_shown ? display_.destination.size() : display_.origin.size());
    input.delay_cell = mask_delay(state_.cfg_image);
    return input;
}

void MasksDialog::open_function_dialog(FunctionDialogMode mode) {
    MaskFunctionDialog dialog(function_dialog_input(mode), this);
    // choice() is read while the dialog still exists. Cancel changes nothing in the mask.
    if (dialog.exec() == QDialog::Accepted) apply_function_choice(mode, dialog.choice());
    clear_positions();
}

void MasksDialog::apply_function_choice(FunctionDialogMode mode,
                                        const std::optional<FunctionChoice>& choice) {
    // All delay marks share this cell, so it is written only after the edit went through; a
    // refused one must not change the pauses of other functions.
    const auto set_delay = [&] {
        if (choice && choice->delay) set_mask_delay(state_.cfg_image, *choice->delay);
    };
    switch (mode) {
        case FunctionDialogMode::Modify: {
            // The cursor stands behind what was shown, and the replacement is written at the
            // cursor.
            preview_.step_back_one();
            if (choice) {
                const Status replaced = replace_mask_function(
                    state_, preview_.mask_cursor(), encode_mask_function(choice->function));
                if (replaced)
                    set_delay();
                else
                    tell_failure(QStringLiteral("MODIFY FUNCTION"), replaced);
            }
            // This also runs without a choice or after a refusal, because the step back has to be
            // made good.
            show_function();
            return;
        }
        case FunctionDialogMode::Add: {
            // Add has not moved the cursor, so it can return here and leave the view as it is.
            if (!choice) return;
            // A function that runs over its mask's end would put the new one
            // into the next mask: refused as Remove refuses it.
            if (const auto shown = preview_.shown_function_cell()) {
                if (const Status whole = check_whole_mask_function(state_, *shown); !whole) {
                    tell_failure(QStringLiteral("ADD FUNCTION"), whole);
                    return;
                }
            }
            // The cursor stays where the new function goes in, so show_function reads that one
            // next.
            const Status inserted = insert_mask_function(state_, preview_.mask_cursor(),
                                                         encode_mask_function(choice->function));
            if (!inserted) {
                tell_failure(QStringLiteral("ADD FUNCTION"), inserted);
                return;
            }
            set_delay();
            show_function();
            return;
        }
        case FunctionDialogMode::Remove: {
            preview_.step_back_one();
            if (const Status removed = remove_mask_function(state_, preview_.mask_cursor());
                !removed) {
                tell_failure(QStringLiteral("REMOVE FUNCTION"), removed);
                // Nothing was removed, so the function is shown again to undo the step back.
                show_function();
                return;
            }
            // The functions behind a removed one move up to the cursor: after removing 2 of 3, the
            // old third shows as the second. After removing 3 of 3 the cursor is at the end, so
            // one more step back shows function 2.
            if (preview_.at_terminator()) {
                // The last function gone: the sample alone again.
                if (preview_.at_list_start()) {
                    // There is no function left to show, so the walk restarts from the sample and
                    // the view is refreshed directly.
                    start_preview();
                    show_view();
                    return;
                }
                preview_.step_back_one();
            }
            show_function();
            return;
        }
    }
}

// The edits are already in the image, so accepting only drops the history file.
void MasksDialog::ok_clicked() {
    history_.remove();
    accept();
}

// QDialog also calls this for Escape and for closing the window, so those discard the edits just
// as Cancel does.
void MasksDialog::reject() {
    mask_snapshot_.restore_snapshot(state_);
    display_.clear();
    show_view();
    history_.remove();
    QDialog::reject();
}

}  // namespace quayline
