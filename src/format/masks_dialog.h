#pragma once

#include <QDialog>
#include <array>

#include "base/prompt.h"
#include "core/app_state.h"
#include "format/mask_function_dialog.h"
#include "format/mask_history.h"
#include "format/mask_preview.h"
#include "format/masks_view.h"
#include "format/sized_snapshot.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QPushButton;

namespace quayline {

// The Masks dialog `frm_mask`: the active mask's length and type, and a
// walk through its functions with a preview of each on a sample text.
// Functions are added, changed and removed through the function dialog.
class MasksDialog : public QDialog {
    Q_OBJECT
public:
    MasksDialog(AppState& state, Prompt& prompt, QWidget* parent = nullptr);

    // Cancel: the image and cfg_size as they were at opening.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls and their bindings (masks_dialog_controls.cpp).
    void build_controls();
    QLayout* build_mask_row();
    QGroupBox* build_description_panel();
    QLayout* build_button_column();
    // Every control as masks_view() says for the mask and what is on display.
    void show_view();

    void load_mask();
    void start_preview();
    void show_function();
    QByteArray ask_sample_text(int length);
    void clear_positions();
    void clear_after_removal();
    void tell_failure(const QString& title, const Status& status);

    // Opens the function dialog in `mode` and applies what its OK chose.
    void open_function_dialog(FunctionDialogMode mode);
    void apply_function_choice(FunctionDialogMode mode,
                               const std::optional<FunctionChoice>& choice);
    // What the function dialog is told when opened in `mode` now.
    FunctionDialogInput function_dialog_input(FunctionDialogMode mode) const;

    void next_clicked();
    void previous_clicked();
    void active_mask_clicked(int index);
    void length_clicked(int index);
    void type_clicked(int index);
    void remove_mask_clicked();
    void remove_all_masks_clicked();
    void ok_clicked();

    int mask() const { return preview_.mask(); }
    int stored_length() const;

    AppState& state_;
    Prompt& prompt_;
    SizedSnapshot mask_snapshot_;
    MaskHistory history_;
    MaskPreview preview_;
    std::array<QByteArray, 5> sample_texts_;
    MaskDisplay display_;
    bool loaded_ = false;

    QComboBox* active_mask_list_;
    QComboBox* length_list_;
    QComboBox* type_list_;
    QComboBox* function_list_;  // hidden: the kind of the function on display
    QPlainTextEdit* origin_text_box_;
    QPlainTextEdit* destination_text_box_;
    QLabel* origin_count_label_;
    QLabel* destination_count_label_;
    QLabel* origin_position_panel_;
    QLabel* destination_position_panel_;
    QLabel* function_number_label_;
    QLabel* function_name_panel_;
    QLabel* origin_caption_label_;
    QLabel* origin_value_panel_;
    QLabel* destination_caption_label_;
    QLabel* destination_value_panel_;
    QPushButton* previous_button_;
    QPushButton* next_button_;
    QPushButton* modify_function_button_;
    QPushButton* add_function_button_;
    QPushButton* remove_function_button_;
    QPushButton* remove_mask_button_;
    QPushButton* remove_all_masks_button_;
};

}  // namespace quayline
