/*
 * Translates between mask functions and entry indexes of the function dialog, in both directions,
 * without touching a widget or the configuration. operand_lists decides what a kind offers for a
 * text length; entries_of_function and first_entries build the same lists to find which entries to
 * select. choice_of_entries goes back from indexes to a function by arithmetic alone, without
 * looking at the lists, so a change to where a list starts or how it is ordered has to be matched
 * there.
 */
#include "format/mask_function_choice.h"

#include <algorithm>

#include "core/memory_map.h"
#include "format/char_names.h"

namespace quayline {

namespace {

using K = MaskFunctionKind;

constexpr int kDelayEntries = 52;  // 0 ms. to 255 ms.

// The second operand is the insertion point of these kinds, so their destination list gets one
// position more, the place behind the last character.
bool inserts(K kind) { return kind == K::CopyInsert || kind == K::MoveInsert; }
// For these the first operand is the insertion point, so the extra position goes to the origin
// list instead.
bool inserts_at_first(K kind) { return kind == K::InsertChar || kind == K::InsertDelay; }

// "1".."count", never past the last storable position.
QStringList positions(int count) {
    QStringList entries;
    // A count of 0 gives an empty list, and a text of 300 characters gives 253 entries.
    for (int position = 1; position <= std::min(count, kLastStorablePosition); ++position)
        entries << QString::number(position);
    return entries;
}

// An entry's index is the value of the delay cell: entry 3 reads "15 ms." and stands for step 3.
// No conversion is needed in either direction.
QStringList delay_entries() {
    QStringList entries;
    for (int step = 0; step < kDelayEntries; ++step)
        entries << QString::number(step * cells::kDelayStepMs) + QStringLiteral(" ms.");
    return entries;
}

// The entry of `position`, or of the text's last position when it is beyond
// the list.
int position_entry(qsizetype count, int position, int text_length) {
    // With a text of 10 and an insertion list of 11, position 11 gives entry 10, but position 12
    // falls back to entry 9, the last character and not the place behind it. An empty text falls
    // back to -1.
    if (position >= 1 && position <= count) return position - 1;
    return static_cast<int>(std::min<qsizetype>(text_length, count)) - 1;
}

// A cell of 51 selects "255 ms."; from 52 on no entry is selected, which choice_of_entries takes
// as "leave the delay alone".
int delay_entry(int delay_cell) { return delay_cell < kDelayEntries ? delay_cell : -1; }

}  // namespace

QString function_dialog_caption(FunctionDialogMode mode) {
    switch (mode) {
        case FunctionDialogMode::Modify:
            return QStringLiteral("MODIFY FUNCTION");
        case FunctionDialogMode::Add:
            return QStringLiteral("ADD FUNCTION");
        case FunctionDialogMode::Remove:
            return QStringLiteral("REMOVE FUNCTION");
    }
    return {};
}

OperandLists operand_lists(MaskFunctionKind kind, int text_length) {
    OperandLists lists;
    lists.origin_caption = QStringLiteral("Origin :");
    lists.destination_caption = QStringLiteral("Destination :");
    lists.destination_shown = kind != K::DeleteChar;
    // A text of 7 offers origins 1 to 7, or 1 to 8 when the origin is the insertion point.
    lists.origin_entries = positions(inserts_at_first(kind) ? text_length + 1 : text_length);
    switch (kind) {
        // The first operand says where to insert and the second what, so the first list is the one
        // captioned as the destination.
        case K::InsertChar:
            lists.origin_caption = QStringLiteral("Destination :");
            lists.destination_caption = QStringLiteral("Char. to insert :");
            lists.destination_entries = new_char_name_list();
            break;
        case K::InsertDelay:
            lists.origin_caption = QStringLiteral("Destination :");
            lists.destination_caption = QStringLiteral("DELAY to insert :");
            lists.destination_entries = delay_entries();
            break;
        case K::SwapChars:
            lists.origin_caption = QStringLiteral("Pos. 1st char.:");
            lists.destination_caption = QStringLiteral("Pos. 2nd char.:");
            lists.destination_entries = positions(text_length);
            break;
        case K::DeleteChar:
            break;
        default:
            lists.destination_entries = positions(inserts(kind) ? text_length + 1 : text_length);
            break;
    }
    return lists;
}

OperandEntries entries_of_function(const MaskFunction& shown, const FunctionDialogInput& input) {
    const int text_length = input.reference_length;
    const OperandLists lists = operand_lists(shown.kind, text_length);
    OperandEntries entries;
    entries.origin = position_entry(lists.origin_entries.size(), shown.origin, text_length);
    switch (shown.kind) {
        case K::DeleteChar:
            break;
        case K::InsertChar:
            // A code without an entry gives -1; choice_of_entries relies on this to tell it from a
            // character picked in the list.
            entries.destination = char_index_of_code(shown.destination).value_or(-1);
            break;
        case K::InsertDelay:
            // The function itself holds only a marker for a pause, so the entry comes from the
            // delay cell.
            entries.destination = delay_entry(input.delay_cell);
            break;
        default:
            entries.destination =
                position_entry(lists.destination_entries.size(), shown.destination, text_length);
            break;
    }
    return entries;
}

OperandEntries first_entries(MaskFunctionKind kind, const FunctionDialogInput& input) {
    const OperandLists lists = operand_lists(kind, input.reference_length);
    OperandEntries entries;
    // An empty text leaves nothing to select for the kinds that need an existing character.
    entries.origin = lists.origin_entries.isEmpty() ? -1 : 0;
    if (kind == K::InsertDelay)
        entries.destination = delay_entry(input.delay_cell);
    else
        entries.destination = lists.destination_entries.isEmpty() ? -1 : 0;
    return entries;
}

FunctionChoice choice_of_entries(MaskFunctionKind kind, const OperandEntries& entries,
                                 const std::optional<MaskFunction>& modified) {
    // An unset list gives its first entry: position 1, no character.
    const int origin = std::max(entries.origin, 0);
    const int destination = std::max(entries.destination, 0);
    FunctionChoice chosen;
    chosen.function.kind = kind;
    chosen.function.origin = origin + 1;
    switch (kind) {
        case K::DeleteChar:
            chosen.function.destination = 0;
            break;
        case K::InsertChar:
            // This tests the index as passed in, since the clamped copy no longer tells "none"
            // from the first entry. When adding, `modified` is not set and an unset list gives
            // entry 0.
            if (entries.destination < 0 && modified && modified->kind == K::InsertChar)
                chosen.function.destination = modified->destination;
            else
                chosen.function.destination = char_code_of_index(destination);
            break;
        case K::InsertDelay:
            // The pause travels apart from the function because one cell serves every delay mark.
            chosen.function.destination = cells::kMaskDelayMarker;
            // A delay the list cannot show stays as it is.
            if (entries.destination >= 0) chosen.delay = entries.destination;
            break;
        default:
            chosen.function.destination = destination + 1;
            break;
    }
    return chosen;
}

}  // namespace quayline
