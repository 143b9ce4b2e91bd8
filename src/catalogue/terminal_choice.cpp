/*
 * Reads and writes the choice of terminal, either a special connection or a row of the catalogue.
 * The functions that take an AppState set the terminal code and terminal_name together, so that
 * the two agree; those that take a ConfigImage touch cells alone.
 */
#include "catalogue/terminal_choice.h"

#include "core/memory_map.h"
#include "core/snapshot.h"

namespace quayline {

TerminalChoiceView read_terminal_choice(const ConfigImage& image) {
    TerminalChoiceView v;
    v.special = special_connection_for(image.value(cells::kTerminalNumber));
    v.low_speed = image.value(cells::kWedgeOptions) & cells::kWandLowSpeed;
    v.eml = image.value(cells::kSymbologies2) & cells::kEml;
    return v;
}

const SpecialConnection& choose_special_connection(ConfigImage& image, int option) {
    // The option must be a valid index of kSpecialConnections, as it is used without a check.
    const SpecialConnection& c = kSpecialConnections[option];
    image.set(cells::kTerminalNumber, c.code);
    return c;
}

void set_wand_low_speed(ConfigImage& image, bool low) {
    write_bits(image, cells::kWedgeOptions, cells::kWandLowSpeed, low ? cells::kWandLowSpeed : 0);
}

void set_eml(ConfigImage& image, bool on) {
    write_bits(image, cells::kSymbologies2, cells::kEml, on ? cells::kEml : 0);
}

void apply_special_connection(AppState& state, int option) {
    const SpecialConnection& c = choose_special_connection(state.cfg_image, option);
    state.terminal_name = QLatin1String(c.terminal_name);
}

Status apply_catalogue_terminal(AppState& state, const std::optional<TerminalRecord>& row) {
    // No row counts as code 0 with an empty name. A missing number therefore means there is a row,
    // and row->name can be read in the message.
    const std::optional<int> number = row ? configuration_code(row->number) : 0;
    if (!number)
        return failure(QStringLiteral("The configuration number of ") + row->name +
                           QStringLiteral(" is not a number from 0 to %1: the base cannot take it.")
                               .arg(cells::kLargestTerminalCode),
                       Failure::Kind::BadInput);
    const int code = *number;
    if (code > cells::kLargestTerminalCode)
        return failure(QStringLiteral("The configuration number of ") + row->name +
                           QStringLiteral(" is above %1: the base cannot take it.")
                               .arg(cells::kLargestTerminalCode),
                       Failure::Kind::BadInput);
    // Both checks come before this first write, so a refused row leaves the code and the name as
    // they were.
    state.cfg_image.set(cells::kTerminalNumber, code);
    state.terminal_name = row ? row->name : QString();
    return {};
}

}  // namespace quayline
