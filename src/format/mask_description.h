#pragma once

#include <QString>
#include <optional>

#include "format/edit_functions.h"
#include "format/mask_preview.h"

namespace quayline {

// The words the Masks dialog shows for the function on display.
struct FunctionDescription {
    QString origin_caption;
    QString origin_value;
    // Not shown for a function with one operand; the texts are then empty.
    bool destination_shown = true;
    QString destination_caption;
    QString destination_value;
};
// `delay_steps` is the mask delay cell, the pause of every delay mark.
FunctionDescription describe_mask_function(const MaskFunction& function, int delay_steps);

// "Function: 1st" .. "Function: 3rd", then "Function: 4th", "Function: 21th".
QString function_number_text(int depth);
// " 7 characters": a text box's count.
QString character_count_text(qsizetype count);

// What a preview step tells the user when its function could not run as
// written; the function's caption is the message's title.
std::optional<QString> step_problem(const PreviewStep& step);

}  // namespace quayline
