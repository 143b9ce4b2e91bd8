#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "base/setting_words.h"
#include "core/config_image.h"
#include "core/memory_map.h"

namespace quayline {

// The cell rules of the data format dialog: the preamble and postamble lists,
// the three substitutions and their modifier keys, the inter-character delay,
// the minimum length and the mobile unit's identifier. List indexes are the
// dialog's, from char_names.h.

enum class Amble { Preambles, Postambles };

// The delay's scroll bar stops here; a larger cell shows at the end of it and
// keeps its value until the bar moves.
constexpr int kLastDelayStep = 99;

// One substitution as the dialog shows it.
struct SubstitutionView {
    bool scancode = false;        // bit 7 of the old cell: scancode mode
    std::optional<int> old_char;  // old_char_name_list index; none past its end
    std::optional<int> new_char;  // new_char_name_list index of the new cell
    int scancode_entry = 0;       // scancode_name_list index: the new cell itself
    int modifier = 0;             // 0 none, 1 CTRL, 2 ALT, 3 SHIFT
};

// What the dialog shows for the cells.
struct DataFormatView {
    QList<int> preambles;  // the codes up to the first 0
    QList<int> postambles;
    std::array<SubstitutionView, cells::kSubstitutionCount> substitutions;
    int delay_steps = 0;     // the cell, in steps of 5 ms
    int delay_position = 0;  // the scroll bar's, at most kLastDelayStep
    int minimum_length = 0;  // min_length_name_list index
    bool mobile_id = false;
};

DataFormatView read_data_format(const ConfigImage& image);
QList<int> read_amble(const ConfigImage& image, Amble amble);
// The delay panel's text: the delay in milliseconds.
QString delay_text(int steps);

// The dialog's settings in its words, cell by cell: every preamble and
// postamble character ("NONE" where the cell ends the list), the old and new
// character of each substitution, and the inter-character delay.
std::vector<SettingWords> describe_data_format(const ConfigImage& image);

// What Add did with the chosen entry.
enum class AmbleAddition {
    Added,
    NothingChosen,
    NulRefused,  // a 0 ends the list in the base: it and all after it would be lost
    Full,
};
// Writes entry `index` of char_name_list (-1 for none) after the `count`
// entries the list shows, and ends the list after it.
AmbleAddition add_to_amble(ConfigImage& image, Amble amble, int count, int index);
// Takes entry `row` out of the `count` shown: the later ones move one cell
// down and the cell that was last is cleared.
void delete_from_amble(ConfigImage& image, Amble amble, int count, int row);
// All eight cells cleared.
void clear_amble(ConfigImage& image, Amble amble);

// `set` is 0..2. Only bit 7 of the old cell changes.
void set_substitution_mode(ConfigImage& image, int set, bool scancode);
// The old character's list of each mode: the character mode's writes the
// code alone, the scancode mode's with bit 7.
void set_substitution_old_char(ConfigImage& image, int set, int index);
void set_scancode_old_char(ConfigImage& image, int set, int index);
void set_substitution_new_char(ConfigImage& image, int set, int index);
void set_substitution_scancode(ConfigImage& image, int set, int index);
void set_substitution_modifier(ConfigImage& image, int set, int modifier);

void set_inter_character_delay(ConfigImage& image, int steps);
void set_minimum_length(ConfigImage& image, int index);
void set_mobile_id(ConfigImage& image, bool on);

}  // namespace quayline
