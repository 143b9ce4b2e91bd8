/*
 * Puts the function dialog on screen and leaves what its lists hold and mean to the rules of
 * mask_function_choice.h. The constructor lays out the controls and, if a function is on display,
 * fills the lists for its kind and selects its operands; after that, each kind the user picks
 * refills both lists through kind_clicked. build_lists has to run before show_entries, which
 * selects by index in lists already filled. choice() reads the current indexes when called, so the
 * dialog object must still exist then.
 */
#include "format/mask_function_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

MaskFunctionDialog::MaskFunctionDialog(const FunctionDialogInput& input, QWidget* parent)
    : QDialog(parent), input_(input) {
    BusyCursor busy;
    prepare_dialog(this, "frm_functions", function_dialog_caption(input.mode));
    auto* grid = new QGridLayout(this);
    grid->addWidget(
        make_label(this, QStringLiteral("lbl_func_function"), QStringLiteral("Function:")), 0, 0);
    kind_list_ = make_list(this, QStringLiteral("cmb_func_function"));
    kind_list_->setMinimumContentsLength(16);
    grid->addWidget(kind_list_, 0, 1, 1, 2);
    origin_label_ = make_label(this, QStringLiteral("lbl_func_origin"), QStringLiteral("Origin:"));
    grid->addWidget(origin_label_, 1, 0);
    origin_list_ = make_list(this, QStringLiteral("cmb_func_origin"));
    origin_list_->setMinimumContentsLength(16);
    grid->addWidget(origin_list_, 1, 1, 1, 2);
    destination_label_ =
        make_label(this, QStringLiteral("lbl_func_destination"), QStringLiteral("Destination:"));
    grid->addWidget(destination_label_, 2, 0);
    destination_list_ = make_list(this, QStringLiteral("cmb_func_destination"));
    destination_list_->setMinimumContentsLength(16);
    grid->addWidget(destination_list_, 2, 1, 1, 2);
    auto* ok = make_button(this, "cmd_ok_functions", QStringLiteral("&Ok"));
    ok->setDefault(true);
    auto* cancel = make_button(this, "cmd_cancel_functions", QStringLiteral("&Cancel"));
    grid->addWidget(ok, 3, 1);
    grid->addWidget(cancel, 3, 2);
    // One size for every kind: the lists as wide as set, not as their
    // entries; the captions' column as wide as the longest caption any kind
    // gives; the destination's place kept while a kind has none.
    int caption_width = 0;
    // A caption's place in function_captions() is used as the MaskFunctionKind value, here and in
    // kind_clicked and choice(), so both must keep the same order.
    for (int kind = 0; kind < function_captions().size(); ++kind) {
        // Only the captions are wanted, and they do not depend on the text length; 1 is as good as
        // another.
        const OperandLists lists = operand_lists(static_cast<MaskFunctionKind>(kind), 1);
        for (const QString& caption : {lists.origin_caption, lists.destination_caption})
            caption_width = std::max(caption_width,
                                     destination_label_->fontMetrics().horizontalAdvance(caption));
    }
    origin_label_->setFixedWidth(caption_width);
    destination_label_->setFixedWidth(caption_width);
    for (QComboBox* list : {kind_list_, origin_list_, destination_list_})
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    keep_place_when_hidden(destination_label_);
    keep_place_when_hidden(destination_list_);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // activated is sent for a user's pick only, not for setCurrentIndex, so selecting the kind in
    // this constructor does not replace the function's operands with first entries.
    connect(kind_list_, &QComboBox::activated, this, &MaskFunctionDialog::kind_clicked);

    if (input.mode == FunctionDialogMode::Remove) {
        // The lists only show what is to be removed.
        kind_list_->setEnabled(false);
        origin_list_->setEnabled(false);
        destination_list_->setEnabled(false);
    }
    kind_list_->addItems(function_captions());
    // A combo box may select its first entry when it is filled. Clearing that lets choice() return
    // none until a kind is picked or set below.
    kind_list_->setCurrentIndex(-1);
    if (input.on_display) {
        // Without a function on display this is passed over, and both operand lists stay empty
        // until the user picks a kind.
        build_lists(input.on_display->kind);
        kind_list_->setCurrentIndex(static_cast<int>(input.on_display->kind));
        show_entries(entries_of_function(*input.on_display, input_));
    }
    loaded_ = true;
    center_on_screen(this);
}

// Filling may leave a selection of the combo box's own, so the callers follow this with
// show_entries.
void MaskFunctionDialog::build_lists(MaskFunctionKind kind) {
    const OperandLists lists = operand_lists(kind, input_.reference_length);
    // addItems appends, so the entries of the kind before have to go first.
    origin_list_->clear();
    destination_list_->clear();
    destination_label_->setVisible(lists.destination_shown);
    destination_list_->setVisible(lists.destination_shown);
    origin_list_->addItems(lists.origin_entries);
    destination_list_->addItems(lists.destination_entries);
    origin_label_->setText(lists.origin_caption);
    destination_label_->setText(lists.destination_caption);
}

// An index of -1 leaves that list without a selection, which choice_of_entries can tell from entry
// 0.
void MaskFunctionDialog::show_entries(const OperandEntries& entries) {
    origin_list_->setCurrentIndex(entries.origin);
    destination_list_->setCurrentIndex(entries.destination);
}

void MaskFunctionDialog::kind_clicked(int index) {
    if (!loaded_ || index < 0) return;
    const auto kind = static_cast<MaskFunctionKind>(index);
    // Operands picked for the kind before are not carried over: the new lists may be shorter or
    // hold characters or delays instead of positions.
    build_lists(kind);
    show_entries(first_entries(kind, input_));
}

std::optional<FunctionChoice> MaskFunctionDialog::choice() const {
    const int kind_index = kind_list_->currentIndex();
    if (kind_index < 0) return std::nullopt;
    // Only a modification may inherit a character the list cannot show; for an added function the
    // one on display is no source.
    const std::optional<MaskFunction> modified =
        input_.mode == FunctionDialogMode::Modify ? input_.on_display : std::nullopt;
    return choice_of_entries(static_cast<MaskFunctionKind>(kind_index),
                             {origin_list_->currentIndex(), destination_list_->currentIndex()},
                             modified);
}

}  // namespace quayline
