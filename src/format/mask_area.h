#pragma once

#include <QStringList>

#include "base/result.h"
#include "core/app_state.h"
#include "format/edit_functions.h"

namespace quayline {

// The five editing masks in the image: a length and a type cell each, and the
// mask area from cell 91 on: five function lists each ended by a terminator
// cell, then the area end in the last cell in use. A function is three cells.
//
// Every walk here stays inside the cells in use and inside the 256 cells, on
// whatever a damaged image holds.

// The first cell of the mask's function list (its terminator when the list is
// empty): the cell after the mask-th terminator from cell 91. On an area with
// fewer terminators, the end of the cells in use.
int find_mask_start(const ConfigImage& image, int cfg_size, int mask);
// The terminator of the mask's list, found the same way.
int find_mask_terminator(const ConfigImage& image, int cfg_size, int mask);
bool mask_has_functions(const ConfigImage& image, int cfg_size, int mask);

// The two ways an area can be damaged, which the data format dialog treats
// differently.
enum class MaskAreaCheck { Valid, WrongTerminatorCount, NoAreaEnd };
// Exactly five terminators among cells 91..cfg_size-2 and the area end in
// cell cfg_size-1.
MaskAreaCheck check_mask_area(const ConfigImage& image, int cfg_size);
bool mask_area_is_valid(const ConfigImage& image, int cfg_size);

// Empty masks: lengths and types 0, five empty lists, cfg_size 97.
void reset_mask_area(AppState& state);

// The area operations work on a valid area only and refuse, changing
// nothing, what would break it: an operand that would read as a marker, a
// function over a marker, growth past cell 255.
//
// Puts a function in front of the cell `at` (a function or a terminator);
// the rest of the area moves three cells up.
Status insert_mask_function(AppState& state, int at, const MaskFunctionCells& cells);
// Writes the function at `at` in place of the one there.
Status replace_mask_function(AppState& state, int at, const MaskFunctionCells& cells);
// Takes the function at `at` out; the rest of the area moves three cells down.
Status remove_mask_function(AppState& state, int at);
// Ok when `at` holds a whole function of a mask, before its terminator; the
// test that modifying, removing and adding after a function pass first.
Status check_whole_mask_function(const AppState& state, int at);
// Lengths and type 0 and no functions for the mask; its terminator stays.
Status clear_mask(AppState& state, int mask);

// The "Applies to :" list: 15 symbologies, "ALL TYPES" first.
const QStringList& mask_type_names();
int type_cell_of_list_index(int index);
// An unlisted value reads as "ALL TYPES" (index 0).
int list_index_of_type_cell(int value);

// The mask's own cells besides its functions, `mask` 0..4: its length, the
// "Applies to :" entry of its type, and the pause of every delay mark.
int mask_length(const ConfigImage& image, int mask);
void set_mask_length(ConfigImage& image, int mask, int length);
// The entry the type cell shows. Showing it writes it back, so an unlisted
// value leaves as "ALL TYPES".
int open_mask_type(ConfigImage& image, int mask);
void set_mask_type(ConfigImage& image, int mask, int list_index);
// In steps of 5 ms.
int mask_delay(const ConfigImage& image);
void set_mask_delay(ConfigImage& image, int steps);

// One step of a walk over a function list, as the preview reads it.
struct MaskStep {
    enum class What {
        End,       // a terminator, the area end, or no room left for a function
        Unknown,   // a code outside the nine: skipped one cell
        Function,  // three cells read
    };
    What what = What::End;
    MaskFunction function;
    int next = 0;  // the cell after what was read
};
MaskStep read_mask_step(const ConfigImage& image, int cfg_size, int cursor);

}  // namespace quayline
