/*
 * Turns a mask's edit function from its three stored cells into a kind with two operands and back,
 * and runs it on a text. apply_mask_function raises low positions to 1, holds them against the
 * text's length and against each other, and only then lets edit() build the new text from pieces
 * of the old one. Positions stay 1-based throughout; part() and at() turn them into byte offsets.
 */
#include "format/edit_functions.h"

#include <algorithm>

#include "core/memory_map.h"

namespace quayline {

namespace {

using Kind = MaskFunctionKind;

// t[a..b], 1-based and inclusive; empty when b < a.
QByteArray part(const QByteArray& t, int a, int b) {
    // Edits on neighbours or at the ends rely on this: swapping 2 and 3 asks for part(t, 3, 2)
    // between them.
    if (b < a) return {};
    return t.mid(a - 1, b - a + 1);
}

QByteArray at(const QByteArray& t, int p) { return t.mid(p - 1, 1); }

// For the other three kinds the second operand must be neither raised to 1 nor held against the
// text's length: in InsertChar it is a character code, and 0 is a code too.
bool uses_destination_position(Kind k) {
    return k != Kind::DeleteChar && k != Kind::InsertChar && k != Kind::InsertDelay;
}

// The largest position each operand may take for a text of length L.
struct Limits {
    int origin;
    int destination;  // 0: not a position
};
// An insertion may also go to L + 1, just after the last character, while an operand that picks an
// existing character stops at L. On an empty text only InsertChar and InsertDelay can therefore
// run, at position 1.
Limits limits(Kind k, int L) {
    switch (k) {
        case Kind::CopyInsert:
        case Kind::MoveInsert:
            return {L, L + 1};
        case Kind::CopyReplace:
        case Kind::MoveReplace:
        case Kind::DeleteBlock:
        case Kind::SwapChars:
            return {L, L};
        case Kind::DeleteChar:
            return {L, 0};
        case Kind::InsertChar:
        case Kind::InsertDelay:
            return {L + 1, 0};
    }
    return {0, 0};
}

// CopyInsert and DeleteBlock are left out because equal positions give them a result: one
// character doubled, or a block of one.
bool equal_positions_refused(Kind k) {
    return k == Kind::CopyReplace || k == Kind::MoveInsert || k == Kind::MoveReplace ||
           k == Kind::SwapChars;
}

QByteArray edit(const QByteArray& t, Kind k, int o, int d) {
    const int L = static_cast<int>(t.size());
    switch (k) {
        case Kind::CopyInsert:
            return part(t, 1, d - 1) + at(t, o) + part(t, d, L);
        case Kind::CopyReplace:
            return part(t, 1, d - 1) + at(t, o) + part(t, d + 1, L);
        case Kind::MoveInsert:
            // Both positions count in the text before the move, so each direction cuts it
            // differently: in ABCDE, 4 to 2 gives ADBCE and 2 to 4 gives ACBDE.
            if (o > d) return part(t, 1, d - 1) + at(t, o) + part(t, d, o - 1) + part(t, o + 1, L);
            return part(t, 1, o - 1) + part(t, o + 1, d - 1) + at(t, o) + part(t, d, L);
        case Kind::MoveReplace:
            // The moved character takes the place of the one at the destination and the text gets
            // one shorter: in ABCDE, 4 to 2 gives ADCE and 2 to 4 gives ACBE.
            if (o > d)
                return part(t, 1, d - 1) + at(t, o) + part(t, d + 1, o - 1) + part(t, o + 1, L);
            return part(t, 1, o - 1) + part(t, o + 1, d - 1) + at(t, o) + part(t, d + 1, L);
        case Kind::DeleteChar:
            return part(t, 1, o - 1) + part(t, o + 1, L);
        case Kind::InsertChar:
            return part(t, 1, o - 1) + QByteArray(1, static_cast<char>(d & 0xFF)) + part(t, o, L);
        case Kind::InsertDelay:
            return part(t, 1, o - 1) + QByteArray(1, kDelayPreviewChar) + part(t, o, L);
        case Kind::DeleteBlock: {
            const int a = std::min(o, d), b = std::max(o, d);
            return part(t, 1, a - 1) + part(t, b + 1, L);
        }
        case Kind::SwapChars: {
            const int a = std::min(o, d), b = std::max(o, d);
            return part(t, 1, a - 1) + at(t, b) + part(t, a + 1, b - 1) + at(t, a) +
                   part(t, b + 1, L);
        }
    }
    return t;
}

}  // namespace

const QStringList& function_captions() {
    static const QStringList captions{
        QStringLiteral("COPY / INSERT"),  QStringLiteral("COPY / REPLACE"),
        QStringLiteral("MOVE / INSERT"),  QStringLiteral("MOVE / REPLACE"),
        QStringLiteral("DELETE A CHAR."), QStringLiteral("INSERT A CHAR."),
        QStringLiteral("INSERT 'DELAY'"), QStringLiteral("DELETE BLOCK"),
        QStringLiteral("SWAP CHARS.")};
    return captions;
}

QString function_caption(MaskFunctionKind kind) {
    return function_captions().at(static_cast<int>(kind));
}

std::optional<MaskFunction> decode_mask_function(const MaskFunctionCells& cells) {
    namespace fc = function_codes;
    Kind kind;
    switch (cells.code) {
        case fc::kCopyInsert:
            kind = Kind::CopyInsert;
            break;
        case fc::kCopyReplace:
            kind = Kind::CopyReplace;
            break;
        case fc::kMoveInsert:
            kind = Kind::MoveInsert;
            break;
        case fc::kMoveReplace:
            // This must be settled before positions are raised to 1 below, which would hide the 0.
            // Cells 0, 7, 0 delete character 7; cells 0, 7, 2 move it onto position 2.
            kind = cells.operand3 == 0 ? Kind::DeleteChar : Kind::MoveReplace;
            break;
        case fc::kInsertChar:
            kind = cells.operand3 == cells::kMaskDelayMarker ? Kind::InsertDelay : Kind::InsertChar;
            break;
        case fc::kDeleteBlock:
            kind = Kind::DeleteBlock;
            break;
        case fc::kSwapChars:
            kind = Kind::SwapChars;
            break;
        default:
            return std::nullopt;
    }
    MaskFunction f{kind, std::max(cells.operand2, 1), cells.operand3};
    if (uses_destination_position(kind)) f.destination = std::max(f.destination, 1);
    return f;
}

// To decode as the same kind again, a MoveReplace needs a destination other than 0 and an
// InsertChar a code other than the delay marker.
MaskFunctionCells encode_mask_function(const MaskFunction& f) {
    namespace fc = function_codes;
    switch (f.kind) {
        case Kind::CopyInsert:
            return {fc::kCopyInsert, f.origin, f.destination};
        case Kind::CopyReplace:
            return {fc::kCopyReplace, f.origin, f.destination};
        case Kind::MoveInsert:
            return {fc::kMoveInsert, f.origin, f.destination};
        case Kind::MoveReplace:
            return {fc::kMoveReplace, f.origin, f.destination};
        case Kind::DeleteChar:
            return {fc::kMoveReplace, f.origin, 0};
        case Kind::InsertChar:
            return {fc::kInsertChar, f.origin, f.destination};
        case Kind::InsertDelay:
            return {fc::kInsertChar, f.origin, cells::kMaskDelayMarker};
        case Kind::DeleteBlock:
            return {fc::kDeleteBlock, f.origin, f.destination};
        case Kind::SwapChars:
            return {fc::kSwapChars, f.origin, f.destination};
    }
    return {};
}

EditResult apply_mask_function(const QByteArray& text, const MaskFunction& f) {
    const int L = static_cast<int>(text.size());
    const int o = std::max(f.origin, 1);
    const bool positional = uses_destination_position(f.kind);
    const int d = positional ? std::max(f.destination, 1) : f.destination;
    const Limits lim = limits(f.kind, L);
    // Range is tested before equality, so 9 and 9 in a text of five characters is a RangeFailure,
    // not EqualPositions.
    if (o > lim.origin || (positional && d > lim.destination))
        return {EditOutcome::RangeFailure, {}};
    if (positional && o == d && equal_positions_refused(f.kind))
        return {EditOutcome::EqualPositions, text};
    return {EditOutcome::Done, edit(text, f.kind, o, d)};
}

}  // namespace quayline
