/*
 * Puts mask functions and the outcome of preview steps into the words the user reads.
 * describe_mask_function picks captions and values by kind, since the same two operands mean
 * different things from one kind to the next. step_problem turns a failed edit into a message, and
 * two small helpers word the function's number and a character count. Nothing is stored or changed
 * here.
 */
#include "format/mask_description.h"

#include "core/memory_map.h"
#include "format/char_names.h"
#include "format/preview_text.h"

namespace quayline {

namespace {

using Kind = MaskFunctionKind;

}  // namespace

FunctionDescription describe_mask_function(const MaskFunction& function, int delay_steps) {
    FunctionDescription d;
    d.origin_value = QString::number(function.origin);
    const QString destination = QString::number(function.destination);
    switch (function.kind) {
        case Kind::CopyInsert:
        case Kind::CopyReplace:
        case Kind::MoveInsert:
        case Kind::MoveReplace:
            d.origin_caption = QStringLiteral("Origin position:");
            d.destination_caption = QStringLiteral("Destination position:");
            d.destination_value = destination;
            break;
        case Kind::DeleteChar:
            d.origin_caption = QStringLiteral("Char. to delete:");
            // A delete has one operand, so the destination's caption and value are left unset.
            d.destination_shown = false;
            break;
        case Kind::InsertChar:
            // For both insertions the origin operand is the place where the new character goes, so
            // it is the one captioned as the destination.
            d.origin_caption = QStringLiteral("Destination:");
            d.destination_caption = QStringLiteral("Char. to insert:");
            // Keys beyond the characters show by their names.
            d.destination_value = function.destination <= cells::kSevenBits
                                      ? preview_display_char(function.destination)
                                      : char_name(function.destination);
            break;
        case Kind::InsertDelay:
            d.origin_caption = QStringLiteral("Destination:");
            d.destination_caption = QStringLiteral("'DELAY' to insert:");
            // The steps become milliseconds, 10 steps of 5 ms showing as 50 ms. The sign in
            // brackets is the character edit() inserts for a pause, so the user can recognise it
            // in the previewed text.
            d.destination_value =
                QStringLiteral(" %1 ms. (").arg(delay_steps * cells::kDelayStepMs) +
                preview_display_char(kDelayPreviewChar) + QStringLiteral(")");
            break;
        case Kind::DeleteBlock:
            d.origin_caption = QStringLiteral("From position:");
            d.destination_caption = QStringLiteral("Up to position:");
            d.destination_value = destination;
            break;
        case Kind::SwapChars:
            d.origin_caption = QStringLiteral("Pos. 1st char.:");
            d.destination_caption = QStringLiteral("Pos. 2nd char.:");
            d.destination_value = destination;
            break;
    }
    return d;
}

QString function_number_text(int depth) {
    switch (depth) {
        case 1:
            return QStringLiteral("Function: 1st");
        case 2:
            return QStringLiteral("Function: 2nd");
        case 3:
            return QStringLiteral("Function: 3rd");
        // Depths count from 1, and 4 gives "Function: 4th".
        default:
            return QStringLiteral("Function: %1th").arg(depth);
    }
}

QString character_count_text(qsizetype count) {
    return QStringLiteral(" %1 characters").arg(count);
}

// No value means either that the step was not a shown one, whose result is then not looked at, or
// that its edit was done.
std::optional<QString> step_problem(const PreviewStep& step) {
    if (step.what != PreviewStep::What::Shown) return std::nullopt;
    switch (step.result.outcome) {
        case EditOutcome::RangeFailure:
            // The length is taken from step.origin because the result's text is empty after a
            // range failure.
            return QStringLiteral(
                       "The function can not be performed because 'Origin' or 'Destination' are "
                       "bigger than the length of the data to which the function is going to be "
                       "performed:  %1 characters.")
                .arg(step.origin.size());
        case EditOutcome::EqualPositions:
            return QStringLiteral(
                "This is a no sense !!.\r\n'Origin' and 'Destination' are the same.");
        case EditOutcome::Done:
            break;
    }
    return std::nullopt;
}

}  // namespace quayline
