#include "sheets/command_words.h"

#include <optional>
#include <utility>

#include "catalogue/interface_settings.h"
#include "core/memory_map.h"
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

QString value_words(const QString& command, const std::vector<SettingWords>& settings) {
    const auto fields = byte_write_fields(command);
    if (!fields) return {};
    const auto [address, value] = *fields;
    // In the mask area only the data bytes carry a value: the functions and
    // the mask ends are named by their captions.
    if (address >= kMaskAreaFirst &&
        !command_caption(command).startsWith(QLatin1String("Mask data")))
        return {};
    // The setting that lives in this cell, as the dialogs name it.
    for (const SettingWords& s : settings)
        if (s.held_in.front().address == address) return s.value;
    return QStringLiteral("0x") + hex2(value);
}

}  // namespace

std::vector<SettingWords> dialog_settings(const ConfigImage& image) {
    std::vector<SettingWords> settings = describe_rs232_output(image);
    for (SettingWords& s : describe_interface(image)) settings.push_back(std::move(s));
    for (SettingWords& s : describe_data_format(image)) settings.push_back(std::move(s));
    return settings;
}

QString command_value_words(const QString& command, const ConfigImage& image) {
    return value_words(command, dialog_settings(image));
}

QStringList numbered_captions(const QStringList& commands, const ConfigImage& image) {
    const std::vector<SettingWords> settings = dialog_settings(image);
    QStringList captions;
    captions.reserve(commands.size());
    for (int i = 0; i < commands.size(); ++i) {
        QString caption =
            QString::number(i + 1) + QStringLiteral(". ") + command_caption(commands[i]);
        if (const QString value = value_words(commands[i], settings); !value.isEmpty())
            caption += QStringLiteral(": ") + value;
        captions << caption;
    }
    return captions;
}

}  // namespace quayline
