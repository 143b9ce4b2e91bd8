#include "sheets/command_words.h"

#include <optional>
#include <utility>

#include "catalogue/interface_settings.h"
#include "core/memory_map.h"
#include "core/param_table.h"
#include "dialogs/rs232_output_settings.h"
#include "format/data_format_settings.h"
#include "sheets/barcode_data.h"

namespace quayline {

namespace {

using namespace cells;

// The address and the value of a byte write ("4,1,6,1,Keyboard type|");
// none for any other command.
std::optional<std::pair<int, int>> byte_write_fields(const QString& command) {
    if (!command.startsWith(QLatin1String("4,"))) return std::nullopt;
    const QStringList fields = command.split(QLatin1Char(','));
    if (fields.size() < 5) return std::nullopt;
    bool address_read = false, value_read = false;
    const int address = fields[1].toInt(&address_read);
    const int value = fields[2].toInt(&value_read);
    if (!address_read || !value_read || address < 0 || address >= kCellCount || value < 0 ||
        value > 0xFF)
        return std::nullopt;
    return std::pair{address, value};
}

// In the mask area only the data bytes carry a value: the functions and the
// mask ends are named by their captions.
bool caption_says_it(const QString& command, int address) {
    return address >= kMaskAreaFirst &&
           !command_caption(command).startsWith(QLatin1String("Mask data"));
}

// A byte write's value and the setting that lives in its cell, as the
// dialogs name it (none where no dialog does); nothing for any other command,
// or where the caption already says it.
struct WrittenByte {
    int value;
    const SettingWords* setting;
};
std::optional<WrittenByte> written_byte(const QString& command,
                                        const std::vector<SettingWords>& settings) {
    const auto fields = byte_write_fields(command);
    if (!fields || caption_says_it(command, fields->first)) return std::nullopt;
    for (const SettingWords& s : settings)
        if (s.held_in.front().address == fields->first) return WrittenByte{fields->second, &s};
    return WrittenByte{fields->second, nullptr};
}

}  // namespace

std::vector<SettingWords> dialog_settings(const ConfigImage& image, bool rs485_mode) {
    std::vector<SettingWords> settings = describe_rs232_output(image);
    for (SettingWords& s : describe_interface(image, rs485_mode)) settings.push_back(std::move(s));
    for (SettingWords& s : describe_data_format(image)) settings.push_back(std::move(s));
    return settings;
}

QStringList numbered_captions(const QStringList& commands, const ConfigImage& image,
                              bool rs485_mode) {
    const std::vector<SettingWords> settings = dialog_settings(image, rs485_mode);
    QStringList captions;
    captions.reserve(commands.size());
    for (int i = 0; i < commands.size(); ++i) {
        const std::optional<WrittenByte> byte = written_byte(commands[i], settings);
        const SettingWords* setting = byte ? byte->setting : nullptr;
        QString caption =
            QString::number(i + 1) + QStringLiteral(". ") +
            (setting && setting->renames_cell ? setting->label
                                              : label_in_words(command_caption(commands[i])));
        // A byte no dialog names, as info shows it.
        const QString value = !byte ? QString()
                              : setting
                                  ? setting->value
                                  : byte_value_in_words(command_caption(commands[i]), byte->value);
        if (!value.isEmpty()) caption += QStringLiteral(": ") + value;
        captions << caption;
    }
    return captions;
}

}  // namespace quayline
