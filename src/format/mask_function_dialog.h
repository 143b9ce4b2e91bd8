#pragma once

#include <QDialog>
#include <optional>

#include "format/edit_functions.h"

class QComboBox;
class QLabel;

namespace quayline {

// How the Masks dialog opens the function dialog (`function_dialog_mode`).
enum class FunctionDialogMode { Modify = 1, Add = 2, Remove = 3 };

// What the function dialog is told when it opens.
struct FunctionDialogInput {
    FunctionDialogMode mode = FunctionDialogMode::Add;
    // N: the length of the text the function will receive.
    int reference_length = 0;
    // The function the Masks dialog shows, when it shows one.
    std::optional<MaskFunction> on_display;
    // The pause of every delay mark (cell 45), in steps of 5 ms.
    int delay_cell = 0;
};

// What OK chose: the function, and for a pause the new delay step.
struct FunctionChoice {
    MaskFunction function;
    std::optional<int> delay;
};

// Positions a list offers stop at 253: an operand from 254 on would read as
// the end of a mask or of the area.
constexpr int kLastStorablePosition = 253;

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
    void preselect(const MaskFunction& shown);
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
