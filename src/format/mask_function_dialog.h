#pragma once

#include <QDialog>
#include <optional>

#include "format/mask_function_choice.h"

class QComboBox;
class QLabel;

namespace quayline {

// The function dialog `frm_functions`: picks the kind of a mask function and
// its operands from lists sized to the text it will receive. It changes
// nothing itself; the Masks dialog applies choice() after OK.
class MaskFunctionDialog : public QDialog {
    Q_OBJECT
public:
    explicit MaskFunctionDialog(const FunctionDialogInput& input, QWidget* parent = nullptr);

    // None when no kind is selected.
    std::optional<FunctionChoice> choice() const;

private:
    void build_lists(MaskFunctionKind kind);
    void show_entries(const OperandEntries& entries);
    void kind_clicked(int index);

    FunctionDialogInput input_;
    bool loaded_ = false;
    QComboBox* kind_list_;
    QComboBox* origin_list_;
    QComboBox* destination_list_;
    QLabel* origin_label_;
    QLabel* destination_label_;
};

}  // namespace quayline
