/*
 * Finds, checks and edits the five mask lists, which lie end to end in the configuration cells
 * with no stored start addresses, so each list is found by counting terminators from the area
 * start. The operations that add, replace or remove functions first check the whole area and their
 * arguments, then shift the cells behind the change and adjust cfg_size by the same amount.
 * cfg_size and the image must change together, because the area end is looked for in cell cfg_size
 * - 1. The searches and read_mask_step need no valid area and stop at the end of the cells in use.
 */
#include "format/mask_area.h"

#include <algorithm>
#include <array>

#include "core/memory_map.h"

namespace quayline {

namespace {

using namespace cells;

// The cells a walk may read: those in use, never past cell 255.
int walk_limit(int cfg_size) { return std::clamp(cfg_size, 0, kCellCount); }

// Symbology letters of "Applies to :" entries 1..14.
constexpr std::array<char, 14> kTypeLetters = {'A', 'B', 'C', 'E', 'F', 'G', 'H',
                                               'I', 'M', 'P', 'R', 'S', 'X', 'Z'};

bool is_marker(int v) { return v == kEndOfMask || v == kEndOfMasks; }

Failure damaged_area() {
    return failure(QStringLiteral("The mask area is damaged: it must hold five mask lists and end "
                                  "with the area end."),
                   Failure::Kind::BadInput);
}

Failure not_a_function(int at) {
    return failure(QStringLiteral("Cell %1 does not hold a whole function of a mask.").arg(at),
                   Failure::Kind::BadInput);
}

// The searches know a terminator by its value alone, so an operand with that value would end the
// list early and shift the number of every mask after it.
Status check_storable(const MaskFunctionCells& c) {
    for (int v : {c.code, c.operand2, c.operand3})
        if (v < 0 || v >= kEndOfMask)
            return failure(QStringLiteral("A mask function cannot hold the value %1: values "
                                          "from 254 on mark the ends of the masks.")
                               .arg(v),
                           Failure::Kind::BadInput);
    return {};
}

// Is there a whole function at `at`, before the area end and over no marker?
bool whole_function_at(const ConfigImage& image, int cfg_size, int at) {
    // The last of the three cells must lie before the area end: with cfg_size 100 the end is in
    // cell 99, so 96 is the last place that passes here. Only bounds and markers are tested, so
    // the caller must pass the first cell of a function, as a walk from find_mask_start gives it.
    if (at < kMaskAreaFirst || at + kMaskFunctionCells > cfg_size - 1) return false;
    for (int a = at; a < at + kMaskFunctionCells; ++a)
        if (is_marker(image.value(a))) return false;
    return true;
}

void write_cells(ConfigImage& image, int at, const MaskFunctionCells& c) {
    image.set(at, c.code);
    image.set(at + 1, c.operand2);
    image.set(at + 2, c.operand3);
}

// Moves cells from..last by `by` places (up when positive), in the order
// that never reads a cell already overwritten.
void move_cells(ConfigImage& image, int from, int last, int by) {
    // A cell without a value is carried over as one without a value, not as a number.
    auto move_one = [&](int a) {
        if (const auto v = image.cell(a))
            image.set(a + by, *v);
        else
            image.clear(a + by);
    };
    // Moving up starts at the top and moving down at the bottom; the other way round, a shift of
    // three would overwrite cells still to be moved.
    if (by > 0)
        for (int a = last; a >= from; --a) move_one(a);
    else
        for (int a = from; a <= last; ++a) move_one(a);
}

}  // namespace

int find_mask_start(const ConfigImage& image, int cfg_size, int mask) {
    const int limit = walk_limit(cfg_size);
    int a = kMaskAreaFirst;
    // The step after a counted terminator still runs, so the walk stops one cell past it. In an
    // empty area, mask 2 passes the terminators in 91 and 92 and starts at 93; mask 0 starts at 91
    // at once.
    for (int passed = 0; passed < mask && a < limit; ++a)
        if (image.value(a) == kEndOfMask) ++passed;
    return std::min(a, std::max(limit, kMaskAreaFirst));
}

int find_mask_terminator(const ConfigImage& image, int cfg_size, int mask) {
    const int limit = walk_limit(cfg_size);
    // For an empty list the start is already the terminator, which is how mask_has_functions tells
    // that there are none.
    int a = find_mask_start(image, cfg_size, mask);
    while (a < limit && image.value(a) != kEndOfMask) ++a;
    return a;
}

bool mask_has_functions(const ConfigImage& image, int cfg_size, int mask) {
    return find_mask_start(image, cfg_size, mask) != find_mask_terminator(image, cfg_size, mask);
}

MaskAreaCheck check_mask_area(const ConfigImage& image, int cfg_size) {
    // The last cell is left out of the count and tested on its own. With cfg_size 97 the
    // terminators are counted in 91 to 95 and the area end is expected in 96.
    const int last = walk_limit(cfg_size) - 1;
    int terminators = 0;
    for (int a = kMaskAreaFirst; a < last; ++a) terminators += image.value(a) == kEndOfMask;
    if (terminators != kMaskCount) return MaskAreaCheck::WrongTerminatorCount;
    // Five terminators from cell 91 on leave the last cell past the area start.
    if (cfg_size > kCellCount || image.value(last) != kEndOfMasks) return MaskAreaCheck::NoAreaEnd;
    return MaskAreaCheck::Valid;
}

bool mask_area_is_valid(const ConfigImage& image, int cfg_size) {
    return check_mask_area(image, cfg_size) == MaskAreaCheck::Valid;
}

// Asks for no valid area beforehand, so it also works on a damaged one. The mask delay is left as
// it is.
void reset_mask_area(AppState& state) {
    for (int m = 0; m < kMaskCount; ++m) {
        state.cfg_image.set(mask_length_cell(m), 0);
        state.cfg_image.set(mask_type_cell(m), 0);
    }
    for (int a = kMaskAreaFirst; a < kMaskAreaFirst + kMaskCount; ++a)
        state.cfg_image.set(a, kEndOfMask);
    state.cfg_image.set(kMaskAreaFirst + kMaskCount, kEndOfMasks);
    state.cfg_size = kDefaultCfgSize;
}

Status insert_mask_function(AppState& state, int at, const MaskFunctionCells& c) {
    if (!mask_area_is_valid(state.cfg_image, state.cfg_size)) return damaged_area();
    if (auto ok = check_storable(c); !ok) return ok;
    const int end = state.cfg_size - 1;
    // A terminator is a valid place and appends to its list. The area end is not: a function there
    // would follow the fifth terminator and belong to no mask.
    if (at < kMaskAreaFirst || at >= end)
        return failure(QStringLiteral("Cell %1 is not a place for a mask function.").arg(at),
                       Failure::Kind::BadInput);
    // The area end itself moves up three cells and may land on 255 at most. Starting from 97
    // cells, 53 functions bring cfg_size to exactly 256.
    if (end + kMaskFunctionCells >= kCellCount)
        return failure(QStringLiteral("The function cannot be added: the masks would pass the "
                                      "last cell of the configuration memory (cell 255). All "
                                      "five masks together hold at most %1 functions.")
                           .arg(kMaxMaskFunctions),
                       Failure::Kind::BadInput);
    // The move must come first, as writing the function overwrites the three cells from `at` on.
    // It takes the area end along.
    move_cells(state.cfg_image, at, end, kMaskFunctionCells);
    write_cells(state.cfg_image, at, c);
    state.cfg_size += kMaskFunctionCells;
    return {};
}

Status replace_mask_function(AppState& state, int at, const MaskFunctionCells& c) {
    if (!mask_area_is_valid(state.cfg_image, state.cfg_size)) return damaged_area();
    if (auto ok = check_storable(c); !ok) return ok;
    if (!whole_function_at(state.cfg_image, state.cfg_size, at)) return not_a_function(at);
    write_cells(state.cfg_image, at, c);
    return {};
}

Status check_whole_mask_function(const AppState& state, int at) {
    if (!mask_area_is_valid(state.cfg_image, state.cfg_size)) return damaged_area();
    if (!whole_function_at(state.cfg_image, state.cfg_size, at)) return not_a_function(at);
    return {};
}

Status remove_mask_function(AppState& state, int at) {
    if (!mask_area_is_valid(state.cfg_image, state.cfg_size)) return damaged_area();
    if (!whole_function_at(state.cfg_image, state.cfg_size, at)) return not_a_function(at);
    // With a single function in 91 and cfg_size 100, cells 94 to 99 move to 91 to 96 and cfg_size
    // becomes 97. The cells past the new end are not cleared; the smaller cfg_size puts them out
    // of use.
    move_cells(state.cfg_image, at + kMaskFunctionCells, state.cfg_size - 1, -kMaskFunctionCells);
    state.cfg_size -= kMaskFunctionCells;
    return {};
}

Status clear_mask(AppState& state, int mask) {
    if (mask < 0 || mask >= kMaskCount)
        return failure(QStringLiteral("There is no mask %1.").arg(mask + 1),
                       Failure::Kind::BadInput);
    if (!mask_area_is_valid(state.cfg_image, state.cfg_size)) return damaged_area();
    state.cfg_image.set(mask_length_cell(mask), 0);
    state.cfg_image.set(mask_type_cell(mask), 0);
    const int start = find_mask_start(state.cfg_image, state.cfg_size, mask);
    const int removed = find_mask_terminator(state.cfg_image, state.cfg_size, mask) - start;
    if (removed > 0) {
        // The move starts at the mask's terminator, which lands on the old start of the list. Two
        // functions in 91 to 96 make `removed` 6, and the terminator goes from 97 to 91.
        move_cells(state.cfg_image, start + removed, state.cfg_size - 1, -removed);
        state.cfg_size -= removed;
    }
    return {};
}

const QStringList& mask_type_names() {
    static const QStringList names{QStringLiteral("ALL TYPES"),   QStringLiteral("CODE 39"),
                                   QStringLiteral("TELEPEN"),     QStringLiteral("CODE 128"),
                                   QStringLiteral("ALL UPC/EAN"), QStringLiteral("CODABAR"),
                                   QStringLiteral("CODE 93"),     QStringLiteral("CODE 11"),
                                   QStringLiteral("2/5 I"),       QStringLiteral("MSI"),
                                   QStringLiteral("PLESSEY"),     QStringLiteral("2/5 4BARS"),
                                   QStringLiteral("2/5 6BARS"),   QStringLiteral("AMES/MATRIX 2/5"),
                                   QStringLiteral("RS232/BADGE")};
    return names;
}

int type_cell_of_list_index(int index) {
    // Entry 0 has no letter and is stored as 0, as is an index outside the list. The letters start
    // at entry 1, hence the shift by one: entry 3, CODE 128, is stored as 'C'.
    if (index < 1 || index > static_cast<int>(kTypeLetters.size())) return 0;
    return kTypeLetters[static_cast<std::size_t>(index - 1)];
}

int list_index_of_type_cell(int value) {
    for (std::size_t i = 0; i < kTypeLetters.size(); ++i)
        if (kTypeLetters[i] == value) return static_cast<int>(i) + 1;
    return 0;
}

int mask_length(const ConfigImage& image, int mask) { return image.value(mask_length_cell(mask)); }

void set_mask_length(ConfigImage& image, int mask, int length) {
    image.set(mask_length_cell(mask), length);
}

int open_mask_type(ConfigImage& image, int mask) {
    const int index = list_index_of_type_cell(image.value(mask_type_cell(mask)));
    set_mask_type(image, mask, index);
    return index;
}

void set_mask_type(ConfigImage& image, int mask, int list_index) {
    image.set(mask_type_cell(mask), type_cell_of_list_index(list_index));
}

int mask_delay(const ConfigImage& image) { return image.value(kMaskDelay); }

void set_mask_delay(ConfigImage& image, int steps) { image.set(kMaskDelay, steps); }

MaskStep read_mask_step(const ConfigImage& image, int cfg_size, int cursor) {
    const int limit = walk_limit(cfg_size);
    MaskStep step;
    // On End `next` stays at the cursor, so a caller's loop must stop on `what` and not wait for
    // `next` to move.
    step.next = cursor;
    if (cursor < kMaskAreaFirst || cursor >= limit) return step;
    const int code = image.value(cursor);
    if (is_marker(code)) return step;
    // Operands past the limit read as 0 so that the code can be judged first: in the last cell in
    // use, an unknown code is still skipped, while a known one ends the walk.
    const MaskFunctionCells c{code, cursor + 1 < limit ? image.value(cursor + 1) : 0,
                              cursor + 2 < limit ? image.value(cursor + 2) : 0};
    const auto function = decode_mask_function(c);
    if (!function) {
        step.what = MaskStep::What::Unknown;
        step.next = cursor + 1;
        return step;
    }
    // A function cut short by the end of the cells in use ends the walk.
    if (cursor + kMaskFunctionCells > limit) return step;
    step.what = MaskStep::What::Function;
    step.function = *function;
    step.next = cursor + kMaskFunctionCells;
    return step;
}

}  // namespace quayline
