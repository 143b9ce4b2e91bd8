/*
 * Translates between the cells of the configuration image and the values the data format controls
 * work with. Reading gathers everything into a DataFormatView, while describe_data_format turns
 * the same cells into labelled words; each setter writes one setting. The functions keep no state
 * of their own, so callers pass the image and, for the ambles, the current number of entries. An
 * amble is a run of up to eight codes ended by the first 0, and adding and deleting both keep that
 * form.
 */
#include "format/data_format_settings.h"

#include <algorithm>

#include "core/snapshot.h"
#include "format/char_names.h"

namespace quayline {

namespace {

using namespace cells;

// Entry k of either amble is at this cell plus k, with k from 0 to 7, which lets both share the
// code below.
int first_cell(Amble amble) { return amble == Amble::Preambles ? kPreambleFirst : kPostambleFirst; }

// Decodes the new cell both as a character and as a scancode, whichever mode is set, so that
// either frame can be filled. The old cell holds the mode flag and the character together.
SubstitutionView read_substitution(const ConfigImage& image, int set) {
    const int old_cell = image.value(substitution_old_cell(set));
    const int new_cell = image.value(substitution_new_cell(set));
    SubstitutionView view;
    view.scancode = (old_cell & kScancodeFlag) != 0;
    // The list ends at code 126, so 127 stays without a value instead of being used as an index
    // past the end.
    if (const int old_char = old_cell & kSevenBits; old_char < old_char_name_list().size())
        view.old_char = old_char;
    view.new_char = char_index_of_code(new_cell);
    view.scancode_entry = new_cell;
    // All sets keep their modifiers in one cell, each at its own shift; moving this set's bits
    // down and masking drops the others.
    view.modifier = (image.value(kSubstitutionModifiers) >> substitution_modifier_shift(set)) &
                    kSubstitutionModifierBits;
    return view;
}

}  // namespace

QList<int> read_amble(const ConfigImage& image, Amble amble) {
    QList<int> codes;
    for (int k = 0; k < kAmbleLength; ++k) {
        const int code = image.value(first_cell(amble) + k);
        // Cells after the first 0 are not part of the list, whatever they hold. A full list has no
        // 0 and ends at the eighth entry.
        if (code == 0) break;
        codes << code;
    }
    return codes;
}

DataFormatView read_data_format(const ConfigImage& image) {
    DataFormatView view;
    view.preambles = read_amble(image, Amble::Preambles);
    view.postambles = read_amble(image, Amble::Postambles);
    for (int set = 0; set < kSubstitutionCount; ++set)
        view.substitutions[set] = read_substitution(image, set);
    view.delay_steps = image.value(kInterCharacterDelay);
    // The bar cannot go past its last step, so the position is capped while delay_steps keeps the
    // cell's real value for the text.
    view.delay_position = std::min(view.delay_steps, kLastDelayStep);
    view.minimum_length = (image.value(kMinimumLength) & kMinimumLengthMask) >> kMinimumLengthShift;
    view.mobile_id = (image.value(kSymbologies2) & kMobileId) != 0;
    return view;
}

QString delay_text(int steps) { return QString::number(steps * kDelayStepMs); }

// Gives the same labels in the same order for any image. Each entry carries its label, its words
// and the cells with the bits the words were read from.
std::vector<SettingWords> describe_data_format(const ConfigImage& image) {
    std::vector<SettingWords> words;
    const auto amble = [&](const QString& name, int first) {
        // Goes through all eight cells without stopping at a 0, unlike read_amble, which keeps the
        // number of entries fixed. A 0 becomes "NONE" here because char_name would call it "NUL".
        for (int k = 0; k < kAmbleLength; ++k) {
            const int code = image.value(first + k);
            words.push_back({name + QLatin1Char(' ') + QString::number(k + 1),
                             code == 0 ? QStringLiteral("NONE") : char_name(code),
                             {{first + k, 0xFF}}});
        }
    };
    amble(QStringLiteral("Preamble"), kPreambleFirst);
    amble(QStringLiteral("Postamble"), kPostambleFirst);
    for (int set = 0; set < kSubstitutionCount; ++set) {
        const SubstitutionView v = read_substitution(image, set);
        // One label whatever the mode, so that lists of two images pair up.
        const QString name = QStringLiteral("Substitution %1 ").arg(set + 1);
        const int old_cell = substitution_old_cell(set);
        const int new_cell = substitution_new_cell(set);
        words.push_back({name + QStringLiteral("old"),
                         v.old_char
                             ? old_char_name_list().at(*v.old_char)
                             : QStringLiteral("Code %1").arg(image.value(old_cell) & kSevenBits),
                         {{old_cell, kSevenBits}}});
        // In scancode mode the new cell holds a scancode, else a character.
        QString new_words;
        if (v.scancode)
            new_words = scancode_name_list().at(v.scancode_entry);
        else if (v.new_char)
            new_words = new_char_name_list().at(*v.new_char);
        else
            new_words = QStringLiteral("Code %1").arg(image.value(new_cell));
        // The mode flag is listed with this entry, since the same number in the new cell reads
        // differently when the flag changes: 65 is "A" as a character but a hex number as a
        // scancode.
        words.push_back({name + QStringLiteral("new"),
                         new_words,
                         {{new_cell, 0xFF}, {old_cell, kScancodeFlag}}});
    }
    const int minimum = (image.value(kMinimumLength) & kMinimumLengthMask) >> kMinimumLengthShift;
    words.push_back({QStringLiteral("Minimum length"),
                     min_length_name_list().at(minimum),
                     {{kMinimumLength, kMinimumLengthMask}}});
    words.push_back({QStringLiteral("Inter-character delay"),
                     delay_text(image.value(kInterCharacterDelay)) + QStringLiteral(" ms"),
                     {{kInterCharacterDelay, 0xFF}}});
    return words;
}

// The checks run from the choice to the room, so a missing choice or NUL is reported even when the
// list is full. NUL is refused because a 0 would end the list at that place.
AmbleAddition add_to_amble(ConfigImage& image, Amble amble, int count, int index) {
    if (index < 0) return AmbleAddition::NothingChosen;
    const int code = char_code_of_index(index);
    if (code == 0) return AmbleAddition::NulRefused;
    if (count >= kAmbleLength) return AmbleAddition::Full;
    image.set(first_cell(amble) + count, code);
    // The entry ends the list: a character left after an earlier end would
    // otherwise join it in the base without showing in the dialog.
    if (count + 1 < kAmbleLength) image.set(first_cell(amble) + count + 1, 0);
    return AmbleAddition::Added;
}

// Takes the count before the deletion. With A, B, C and row 1, C moves to the second cell and the
// third becomes 0. An empty list gives last = -1, so every row is turned away.
void delete_from_amble(ConfigImage& image, Amble amble, int count, int row) {
    const int first = first_cell(amble);
    const int last = std::min(count, kAmbleLength) - 1;
    if (row < 0 || row > last) return;
    for (int k = row; k < last; ++k) image.set(first + k, image.value(first + k + 1));
    image.set(first + last, 0);
}

// Clears all eight cells rather than just the first, so no old code is left to come back behind a
// later entry.
void clear_amble(ConfigImage& image, Amble amble) {
    for (int k = 0; k < kAmbleLength; ++k) image.set(first_cell(amble) + k, 0);
}

void set_substitution_mode(ConfigImage& image, int set, bool scancode) {
    write_bits(image, substitution_old_cell(set), kScancodeFlag, scancode ? kScancodeFlag : 0);
}

// Writes the whole cell, which also leaves the scancode flag off. That fits because this list
// belongs to the character frame; its scancode counterpart below puts the flag in again.
void set_substitution_old_char(ConfigImage& image, int set, int index) {
    image.set(substitution_old_cell(set), index);
}

void set_scancode_old_char(ConfigImage& image, int set, int index) {
    image.set(substitution_old_cell(set), index | kScancodeFlag);
}

// The list skips code 127, so the index is converted: index 127 is stored as 128. The scancode
// list has no gap and its index is stored directly.
void set_substitution_new_char(ConfigImage& image, int set, int index) {
    image.set(substitution_new_cell(set), char_code_of_index(index));
}

void set_substitution_scancode(ConfigImage& image, int set, int index) {
    image.set(substitution_new_cell(set), index);
}

// Mask and value are shifted by the same amount, so only this set's bits in the shared cell are
// addressed. The modifier must fit in kSubstitutionModifierBits.
void set_substitution_modifier(ConfigImage& image, int set, int modifier) {
    const int shift = substitution_modifier_shift(set);
    write_bits(image, kSubstitutionModifiers, kSubstitutionModifierBits << shift,
               modifier << shift);
}

// Takes steps, not milliseconds; delay_text does the multiplying for display.
void set_inter_character_delay(ConfigImage& image, int steps) {
    image.set(kInterCharacterDelay, steps);
}

void set_minimum_length(ConfigImage& image, int index) {
    write_bits(image, kMinimumLength, kMinimumLengthMask, index << kMinimumLengthShift);
}

void set_mobile_id(ConfigImage& image, bool on) {
    write_bits(image, kSymbologies2, kMobileId, on ? kMobileId : 0);
}

}  // namespace quayline
