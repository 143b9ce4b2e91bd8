#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace quayline {

// The nine edit functions of a mask, in the order of the editor's lists.
enum class MaskFunctionKind {
    CopyInsert,
    CopyReplace,
    MoveInsert,
    MoveReplace,
    DeleteChar,
    InsertChar,
    InsertDelay,
    DeleteBlock,
    SwapChars,
};
constexpr int kMaskFunctionKindCount = 9;

// "COPY / INSERT" ... "SWAP CHARS.", indexed by the kind.
const QStringList& function_captions();
QString function_caption(MaskFunctionKind kind);

// Function codes (cell 1 of a function). Two pairs share a code and are told
// apart by cell 3: 0 makes a delete, the delay marker (cells::kMaskDelayMarker)
// makes a pause.
namespace function_codes {
constexpr int kMoveReplace = 0x00;
constexpr int kSwapChars = 0x08;
constexpr int kDeleteBlock = 0x10;
constexpr int kMoveInsert = 0x20;
constexpr int kCopyReplace = 0x40;
constexpr int kCopyInsert = 0x60;
constexpr int kInsertChar = 0x80;
}  // namespace function_codes
// What the preview inserts in place of a pause.
constexpr char kDelayPreviewChar = 0x01;

// One function as the preview runs it: positions are 1-based; for
// InsertChar `destination` is the character code, for DeleteChar and
// InsertDelay it is not used.
struct MaskFunction {
    MaskFunctionKind kind = MaskFunctionKind::CopyInsert;
    int origin = 1;
    int destination = 1;
    friend bool operator==(const MaskFunction&, const MaskFunction&) = default;
};

struct MaskFunctionCells {
    int code = 0;
    int operand2 = 0;
    int operand3 = 0;
    friend bool operator==(const MaskFunctionCells&, const MaskFunctionCells&) = default;
};

// The function three cells hold, with a position operand of 0 read as 1;
// none for a code outside the nine.
std::optional<MaskFunction> decode_mask_function(const MaskFunctionCells& cells);
MaskFunctionCells encode_mask_function(const MaskFunction& function);

enum class EditOutcome {
    Done,
    RangeFailure,    // a position lies beyond the text; the result is empty
    EqualPositions,  // the function makes no sense; the result is the text unchanged
};
struct EditResult {
    EditOutcome outcome = EditOutcome::Done;
    QByteArray text;
};

// What a function does to the data of a barcode, exactly as the base does it.
EditResult apply_mask_function(const QByteArray& text, const MaskFunction& function);

}  // namespace quayline
