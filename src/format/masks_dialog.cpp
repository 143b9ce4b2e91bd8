#include "format/masks_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/memory_map.h"
#include "format/mask_area.h"
#include "format/mask_description.h"
#include "format/preview_text.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/focus_return.h"

namespace quayline {

MasksDialog::MasksDialog(AppState& state, Prompt& prompt, QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt), preview_(state, history_) {
    BusyCursor busy;
    prepare_dialog(this, "frm_mask", QStringLiteral("Masks"));
    build_controls();
    mask_snapshot_.take_snapshot(state_);
    for (int number = 1; number <= cells::kMaskCount; ++number)
        active_mask_list_->addItem(QString::number(number));
    active_mask_list_->setCurrentIndex(0);
    preview_.set_mask(0);
    load_mask_view();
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
            if (typed.isEmpty() || typed[0].unicode() < 0x20 || typed[0].unicode() == 0x7F)
                return false;
            prompt_.beep();
            return true;
        }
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

void MasksDialog::set_texts(const QByteArray& origin, const QByteArray& destination) {
    origin_text_ = origin;
    destination_text_ = destination;
    origin_text_box_->setPlainText(preview_display_text(origin));
    destination_text_box_->setPlainText(preview_display_text(destination));
}

void MasksDialog::show_origin_count() {
    origin_count_label_->setText(character_count_text(origin_text_.size()));
    origin_count_label_->show();
}

void MasksDialog::set_description_visible(bool visible) {
    for (QLabel* label :
         {function_number_label_, function_name_panel_, origin_caption_label_, origin_value_panel_,
          destination_caption_label_, destination_value_panel_})
        label->setVisible(visible);
}

void MasksDialog::clear_positions() {
    origin_position_panel_->clear();
    destination_position_panel_->clear();
}

void MasksDialog::select_type_of_cell() {
    type_list_->setCurrentIndex(open_mask_type(state_.cfg_image, mask()));
}

QByteArray MasksDialog::ask_sample_text(int length) {
    const QString title = QStringLiteral("Mask length for MASK %1").arg(mask() + 1);
    const QString label =
        QStringLiteral(
            "You can use the default text to see how functions act or you can enter "
            "your own data.\r\rExpected length:  %1")
            .arg(length);
    const QByteArray offered = offered_sample_text(length);
    for (;;) {
        prompt_.beep();
        const auto answer = prompt_.input_text(title, label, QString::fromLatin1(offered));
        if (!answer || answer->isEmpty()) return offered;
        const QByteArray text = sample_from_answer(*answer);
        if (text.size() == length) return text;
    }
}

void MasksDialog::load_mask_view() {
    BusyCursor busy;
    set_description_visible(false);
    set_texts({}, {});
    origin_count_label_->hide();
    destination_count_label_->hide();
    preview_.clear();

    const int length = stored_length();
    const bool has_functions = mask_has_functions(state_.cfg_image, state_.cfg_size, mask());
    if (length == 0) {
        length_list_->setCurrentIndex(0);
        type_list_->setCurrentIndex(0);
        set_mask_type(state_.cfg_image, mask(), 0);
        type_list_->setEnabled(false);
        function_list_->setCurrentIndex(0);
        for (QPushButton* button :
             {remove_mask_button_, modify_function_button_, remove_function_button_,
              add_function_button_, previous_button_, next_button_})
            button->setEnabled(false);
        return;
    }

    length_list_->setCurrentIndex(length);
    if (has_functions) {
        type_list_->setEnabled(true);
        function_list_->setEnabled(true);
        add_function_button_->setEnabled(true);
        remove_mask_button_->setEnabled(true);
        modify_function_button_->setEnabled(true);
    } else {
        sample_texts_[mask()].clear();
    }
    if (sample_texts_[mask()].isEmpty()) sample_texts_[mask()] = ask_sample_text(length);

    set_texts(sample_texts_[mask()], {});
    if (const Status saved = preview_.start(sample_texts_[mask()]); !saved)
        tell_failure(QStringLiteral("Masks"), saved);
    show_origin_count();
    select_type_of_cell();
    previous_button_->setEnabled(false);
    next_button_->setEnabled(show_function());
    if (preview_.depth() == 0) {
        add_function_button_->setEnabled(true);
        type_list_->setEnabled(true);
        remove_mask_button_->setEnabled(true);
        modify_function_button_->setEnabled(false);
        remove_function_button_->setEnabled(false);
    } else {
        remove_function_button_->setEnabled(true);
    }
}

void MasksDialog::describe(const MaskFunction& function) {
    const FunctionDescription description =
        describe_mask_function(function, mask_delay(state_.cfg_image));
    function_name_panel_->setText(function_caption(function.kind));
    origin_caption_label_->setText(description.origin_caption);
    if (description.destination_shown) {
        destination_caption_label_->setText(description.destination_caption);
        destination_value_panel_->setText(description.destination_value);
    }
    origin_value_panel_->setText(description.origin_value);
    set_description_visible(true);
    destination_caption_label_->setVisible(description.destination_shown);
    destination_value_panel_->setVisible(description.destination_shown);
}

bool MasksDialog::show_function() {
    BusyCursor busy;
    const PreviewStep step = preview_.show_function();
    if (step.what == PreviewStep::What::End) return false;
    if (step.what == PreviewStep::What::Shown) {
        const QString caption = function_caption(step.function.kind);
        function_list_->setCurrentIndex(static_cast<int>(step.function.kind));
        set_texts(step.origin, destination_text_);
        describe(step.function);
        if (const std::optional<QString> problem = step_problem(step)) {
            prompt_.beep();
            prompt_.tell(caption, *problem, PromptIcon::Error);
        }
        // The texts stay disabled until the dialog closes.
        if (step.result.outcome == EditOutcome::RangeFailure) texts_disabled_ = true;
        set_texts(step.origin, step.result.text);
        if (!step.saved) tell_failure(QStringLiteral("Masks"), step.saved);
    }
    origin_text_box_->setEnabled(!texts_disabled_);
    destination_text_box_->setEnabled(!texts_disabled_);
    show_origin_count();
    destination_count_label_->setText(character_count_text(destination_text_.size()));
    destination_count_label_->show();
    function_number_label_->setText(function_number_text(step.depth));
    return step.more;
}

void MasksDialog::next_clicked() {
    previous_button_->setEnabled(true);
    next_button_->setEnabled(show_function());
    clear_positions();
}

void MasksDialog::previous_clicked() {
    if (preview_.step_back_to_previous()) {
        if (preview_.depth() == 0) previous_button_->setEnabled(false);
        next_button_->setEnabled(show_function());
    } else {
        previous_button_->setEnabled(false);
    }
    clear_positions();
}

void MasksDialog::active_mask_clicked(int index) {
    if (!loaded_ || index < 0) return;
    preview_.set_mask(index);
    load_mask_view();
}

void MasksDialog::length_clicked(int index) {
    if (index < 0) return;
    const int stored = stored_length();
    if (!mask_has_functions(state_.cfg_image, state_.cfg_size, mask())) {
        sample_texts_[mask()].clear();
        if (index == stored) return;
        set_mask_length(state_.cfg_image, mask(), index);
        load_mask_view();
        if (index != 0) show_origin_count();
    } else if (index != stored) {
        prompt_.beep();
        if (prompt_.ask_yes_no(QStringLiteral("Define New length"),
                               QStringLiteral("The active mask should be redefined when changing "
                                              "the Mask Length.\rProceed anyway ?."))) {
            set_mask_length(state_.cfg_image, mask(), index);
            sample_texts_[mask()].clear();
            load_mask_view();
        } else {
            length_list_->setCurrentIndex(stored);
        }
    } else {
        type_list_->setEnabled(true);
        function_list_->setEnabled(true);
        add_function_button_->setEnabled(true);
        if (preview_.depth() > 0) {
            remove_mask_button_->setEnabled(true);
            modify_function_button_->setEnabled(true);
        }
    }
}

void MasksDialog::type_clicked(int index) {
    if (index < 0) return;
    set_mask_type(state_.cfg_image, mask(), index);
}

void MasksDialog::reset_view_after_removal() {
    preview_.clear();
    length_list_->setCurrentIndex(0);
    type_list_->setCurrentIndex(0);
    type_list_->setEnabled(false);
    function_list_->setEnabled(false);
    for (QPushButton* button : {modify_function_button_, add_function_button_,
                                remove_function_button_, previous_button_, next_button_})
        button->setEnabled(false);
    set_texts({}, {});
    set_description_visible(false);
    origin_count_label_->hide();
    destination_count_label_->hide();
    length_list_->setEnabled(true);
    clear_positions();
}

void MasksDialog::remove_mask_clicked() {
    prompt_.beep();
    if (!prompt_.ask_yes_no(
            QStringLiteral("Remove Active Mask"),
            QStringLiteral("The active mask will be removed !!\rProceed anyway ?.")))
        return;
    if (const Status cleared = clear_mask(state_, mask()); !cleared) {
        tell_failure(QStringLiteral("Remove Active Mask"), cleared);
        return;
    }
    sample_texts_[mask()].clear();
    // The focus goes to the mask chooser, not on to "Remove &All Masks".
    disable_keeping_focus_near(remove_mask_button_, active_mask_list_);
    reset_view_after_removal();
}

void MasksDialog::remove_all_masks_clicked() {
    prompt_.beep();
    if (!prompt_.ask_yes_no(QStringLiteral("Remove All Masks"),
                            QStringLiteral("All masks will be removed !!\rProceed anyway ?.")))
        return;
    for (QByteArray& sample : sample_texts_) sample.clear();
    reset_mask_area(state_);
    reset_view_after_removal();
}

FunctionDialogInput MasksDialog::function_dialog_input(FunctionDialogMode mode) const {
    FunctionDialogInput input;
    input.mode = mode;
    input.on_display = preview_.depth() > 0 ? preview_.on_display() : std::nullopt;
    const bool after_shown = mode == FunctionDialogMode::Add && input.on_display;
    input.reference_length =
        static_cast<int>(after_shown ? destination_text_.size() : origin_text_.size());
    input.delay_cell = mask_delay(state_.cfg_image);
    return input;
}

void MasksDialog::open_function_dialog(FunctionDialogMode mode) {
    MaskFunctionDialog dialog(function_dialog_input(mode), this);
    if (dialog.exec() == QDialog::Accepted) apply_function_choice(mode, dialog.choice());
    clear_positions();
}

void MasksDialog::apply_function_choice(FunctionDialogMode mode,
                                        const std::optional<FunctionChoice>& choice) {
    const auto set_delay = [&] {
        if (choice && choice->delay) set_mask_delay(state_.cfg_image, *choice->delay);
    };
    switch (mode) {
        case FunctionDialogMode::Modify: {
            preview_.step_back_one();
            if (choice) {
                const Status replaced = replace_mask_function(
                    state_, preview_.mask_cursor(), encode_mask_function(choice->function));
                if (replaced)
                    set_delay();
                else
                    tell_failure(QStringLiteral("MODIFY FUNCTION"), replaced);
            }
            if (preview_.depth() == 0) previous_button_->setEnabled(false);
            next_button_->setEnabled(show_function());
            return;
        }
        case FunctionDialogMode::Add: {
            if (!choice) return;
            // A function that runs over its mask's end would put the new one
            // into the next mask: refused as Remove refuses it.
            if (const auto shown = preview_.shown_function_cell()) {
                if (const Status whole = check_whole_mask_function(state_, *shown); !whole) {
                    tell_failure(QStringLiteral("ADD FUNCTION"), whole);
                    return;
                }
            }
            const Status inserted = insert_mask_function(state_, preview_.mask_cursor(),
                                                         encode_mask_function(choice->function));
            if (!inserted) {
                tell_failure(QStringLiteral("ADD FUNCTION"), inserted);
                return;
            }
            set_delay();
            if (preview_.depth() > 0) previous_button_->setEnabled(true);
            next_button_->setEnabled(show_function());
            for (QPushButton* button :
                 {remove_mask_button_, modify_function_button_, remove_function_button_})
                button->setEnabled(true);
            return;
        }
        case FunctionDialogMode::Remove: {
            preview_.step_back_one();
            if (const Status removed = remove_mask_function(state_, preview_.mask_cursor());
                !removed) {
                tell_failure(QStringLiteral("REMOVE FUNCTION"), removed);
                next_button_->setEnabled(show_function());
                return;
            }
            if (preview_.at_terminator()) {
                next_button_->setEnabled(false);
                if (preview_.at_list_start()) {
                    previous_button_->setEnabled(false);
                    set_description_visible(false);
                    modify_function_button_->setEnabled(false);
                    // The last function gone: the focus goes to the mask
                    // chooser, not on to "&Remove Active Mask".
                    disable_keeping_focus_near(remove_function_button_, active_mask_list_);
                    set_texts(sample_texts_[mask()], {});
                    if (const Status saved = preview_.start(sample_texts_[mask()]); !saved)
                        tell_failure(QStringLiteral("Masks"), saved);
                    show_origin_count();
                    destination_count_label_->hide();
                    return;
                }
                preview_.step_back_one();
            }
            if (preview_.depth() == 0) previous_button_->setEnabled(false);
            next_button_->setEnabled(show_function());
            return;
        }
    }
}

void MasksDialog::ok_clicked() {
    history_.remove();
    accept();
}

void MasksDialog::reject() {
    mask_snapshot_.restore_snapshot(state_);
    set_texts({}, {});
    history_.remove();
    QDialog::reject();
}

}  // namespace quayline
