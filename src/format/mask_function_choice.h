#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "format/edit_functions.h"

namespace quayline {

// The rules of the function dialog: what its lists offer for each kind of
// function and length of text, which entries it shows first, and what the
// entries chosen stand for. Entry indexes are the lists'; -1 is none.

// How the Masks dialog opens the function dialog (`function_dialog_mode`).
enum class FunctionDialogMode { Modify = 1, Add = 2, Remove = 3 };
QString function_dialog_caption(FunctionDialogMode mode);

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

// The two operand lists of a kind, for a text of `text_length` characters.
struct OperandLists {
    QString origin_caption;
    QString destination_caption;
    QStringList origin_entries;
    QStringList destination_entries;
    bool destination_shown = true;  // a deletion of one character has no second operand
};
OperandLists operand_lists(MaskFunctionKind kind, int text_length);

struct OperandEntries {
    int origin = -1;
    int destination = -1;
    friend bool operator==(const OperandEntries&, const OperandEntries&) = default;
};
// The entries of the function on display; a position beyond its list shows
// as the text's last.
OperandEntries entries_of_function(const MaskFunction& shown, const FunctionDialogInput& input);
// The entries once the user picks a kind: the first of each list, and for a
// pause the delay of the cell.
OperandEntries first_entries(MaskFunctionKind kind, const FunctionDialogInput& input);
// The function the entries stand for; an unset list gives its first entry,
// except that a character the list does not hold stays the one `modified`
// inserts, when the user modifies such a function without picking another.
FunctionChoice choice_of_entries(MaskFunctionKind kind, const OperandEntries& entries,
                                 const std::optional<MaskFunction>& modified = std::nullopt);

}  // namespace quayline
