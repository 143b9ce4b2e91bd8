/*
 * Translates between the cells of the configuration image and the option indexes, captions and
 * flags of the interface dialog. open_interface fills the view, the setters write a cell as soon
 * as a choice is made, and describe_interface puts the same cells into words. The end-of-message
 * functions share one mapping, from cell value to key index and from key index to option. That
 * mapping depends on usb_wedge, so callers must pass the flag that fits the current terminal code.
 */
#include "catalogue/interface_settings.h"

#include "core/memory_map.h"
#include "core/snapshot.h"

namespace quayline {

namespace {

using namespace cells;

constexpr int kLfOption = 3;
constexpr int kFieldExitOption = 5;
// Keys of the options "ENTER", "CR", "LF", "TAB", "Field Exit" (1..5).
constexpr std::array<int, kEndOfMessageOptions> kOptionKeys = {-1, 6, 13, 10, 9, 16};
constexpr int kBackSpaceKey = 8;  // option 3 of the USB wedge

bool has_bits(const ConfigImage& image, int address, int bits) {
    return (image.value(address) & bits) != 0;
}

// The option that stands for a key. The USB wedge has "BS" in place of "LF"
// and no "Field Exit".
std::optional<int> option_for_key(int key, bool usb_wedge) {
    // Option 0 has no key, so the search starts at 1. It goes through end_of_message_option_key,
    // which keeps both directions in step: key 8 gives option 3 on the USB wedge and none
    // elsewhere, key 10 the reverse.
    for (int option = 1; option < kEndOfMessageOptions; ++option) {
        if (usb_wedge && option == kFieldExitOption) continue;
        if (end_of_message_option_key(option, usb_wedge) == key) return option;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> country_option(int code) {
    for (int option = 0; option < static_cast<int>(kCountryCodes.size()); ++option)
        if (kCountryCodes[option] == code) return option;
    return std::nullopt;
}

void set_country(ConfigImage& image, int option) {
    // at() throws for an index outside 0 to 7, before the cell is written.
    image.set(kKeyboardType, kCountryCodes.at(option));
}

// The position in this list is the key index stored in the cell, so the entries must keep their
// order and their number must stay kEndOfMessageKeys: 20 names, 7 PF keys, ESC at index 27 and 17
// more PF keys make 45.
QStringList end_of_message_keys() {
    QStringList keys = {
        QStringLiteral("RIGHT ARROW"), QStringLiteral("LEFT ARROW"), QStringLiteral("UP ARROW"),
        QStringLiteral("DOWN ARROW"),  QStringLiteral("HOME"),       QStringLiteral("END"),
        QStringLiteral("ENTER"),       QStringLiteral("SEND"),       QStringLiteral("BACK SPACE"),
        QStringLiteral("TAB"),         QStringLiteral("LINE FEED"),  QStringLiteral("CLEAR"),
        QStringLiteral("DEL"),         QStringLiteral("RETURN"),     QStringLiteral("PAGE UP"),
        QStringLiteral("PAGE DOWN"),   QStringLiteral("FIELD EXIT"), QStringLiteral("DUP"),
        QStringLiteral("RESET"),       QStringLiteral("BACK TAB")};
    for (int pf = 1; pf <= 7; ++pf) keys << QStringLiteral("PF%1").arg(pf);
    keys << QStringLiteral("ESC");
    for (int pf = 8; pf <= 24; ++pf) keys << QStringLiteral("PF%1").arg(pf);
    return keys;
}

QString end_of_message_option_caption(int option, bool usb_wedge) {
    static const char* const kCaptions[kEndOfMessageOptions] = {"None", "ENTER", "CR",
                                                                "LF",   "TAB",   "Field Exit"};
    if (usb_wedge && option == kLfOption) return QStringLiteral("BS");
    return QLatin1String(kCaptions[option]);
}

std::optional<int> end_of_message_option_key(int option, bool usb_wedge) {
    // "None" returns before the table is read, so the -1 in its place never reaches a cell.
    if (option == kNoEndOfMessage) return std::nullopt;
    if (usb_wedge && option == kLfOption) return kBackSpaceKey;
    return kOptionKeys.at(option);
}

EndOfMessageView read_end_of_message(int cell, bool usb_wedge) {
    // Zero is tested on the whole cell, before the mask: 0x80 is key 0, RIGHT ARROW, and not
    // "None". 0x8D gives key 13 and so option 2, "CR".
    if (cell == 0) return {kNoEndOfMessage, std::nullopt};
    const int key = cell & kSevenBits;
    // An index beyond the list has neither entry nor option.
    if (key >= kEndOfMessageKeys) return {};
    return {option_for_key(key, usb_wedge), key};
}

EndOfMessageView choose_end_of_message_option(ConfigImage& image, int option, bool usb_wedge) {
    const std::optional<int> key = end_of_message_option_key(option, usb_wedge);
    if (!key) {
        image.set(kEndMessageKeyboard, 0);
        return {kNoEndOfMessage, std::nullopt};
    }
    image.set(kEndMessageKeyboard, kEndMessageKeyFlag | *key);
    return {option, key};
}

EndOfMessageView choose_end_of_message_key(ConfigImage& image, int key, bool usb_wedge) {
    // The flag bit makes key 0 differ from an empty cell. The key must be an index of the list, 0
    // to 44; it is not checked here.
    image.set(kEndMessageKeyboard, kEndMessageKeyFlag | key);
    // A choice from the list can select an option too: key 9 gives option 4, "TAB", while key 20,
    // PF1, gives none.
    return {option_for_key(key, usb_wedge), key};
}

// The option is tried first, then the list, then the bare number: 0x86 reads "ENTER", 0x94 "PF1"
// and 0xB2 "key 50 (not in the list)". read_end_of_message gives no key of 45 or more, so at()
// stays in range.
QString end_of_message_words(int cell, bool usb_wedge) {
    const EndOfMessageView v = read_end_of_message(cell, usb_wedge);
    if (v.option) return end_of_message_option_caption(*v.option, usb_wedge);
    if (v.key) return end_of_message_keys().at(*v.key);
    return QStringLiteral("key %1 (not in the list)").arg(cell & kSevenBits);
}

void set_caps_lock(ConfigImage& image, bool active) {
    // Caps Lock and control activation share this cell, so the mask names the one bit to change.
    write_bits(image, kKeyboardOptions, kCapsLock, active ? kCapsLock : 0);
}

void set_control_characters(ConfigImage& image, bool active) {
    write_bits(image, kKeyboardOptions, kKeyboardControl, active ? kKeyboardControl : 0);
}

void set_auto_caps(ConfigImage& image, bool on) {
    write_bits(image, kWedgeOptions, kAutoCapsLock, on ? kAutoCapsLock : 0);
}

void set_keypad_numeric(ConfigImage& image, bool on) {
    write_bits(image, kWedgeOptions, kKeypadNumeric, on ? kKeypadNumeric : 0);
}

void set_alt_mode(ConfigImage& image, bool on) {
    write_bits(image, kWedgeOptions, kAltMode, on ? kAltMode : 0);
}

std::vector<SettingWords> describe_interface(const ConfigImage& image, bool rs485_mode) {
    const int code = image.value(kTerminalNumber);
    const QString special = special_interface_name(code);
    QString terminal = QString::number(code);
    if (!special.isEmpty()) terminal += QStringLiteral(" (%1)").arg(special);
    const int country_code = image.value(kKeyboardType);
    const std::optional<int> country = country_option(country_code);
    const auto active = [&image](int address, int bit) {
        return has_bits(image, address, bit) ? QStringLiteral("Active")
                                             : QStringLiteral("Not Active");
    };
    SettingWords end_of_message{
        QStringLiteral("Keyboard end of message"),
        end_of_message_words(image.value(kEndMessageKeyboard), code == kTerminalUsbWedge),
        {{kEndMessageKeyboard, 0xFF}}};
    // A slave keeps its identifier in this cell, so the number is shown whole, with no flag taken
    // off; a master keeps the end-of-message wording.
    if (rs485_mode && !has_bits(image, kRs485Options, kRs485Master))
        end_of_message = {QStringLiteral("RS485 slave identifier"),
                          QString::number(image.value(kEndMessageKeyboard)),
                          {{kEndMessageKeyboard, 0xFF}},
                          true};
    return {
        {QStringLiteral("Terminal code"), terminal, {{kTerminalNumber, 0xFF}}},
        {QStringLiteral("Keyboard country"),
         country ? QLatin1String(kCountryCaptions[*country])
                 : QStringLiteral("code %1 (no option)").arg(country_code),
         {{kKeyboardType, 0xFF}}},
        end_of_message,
        {QStringLiteral("Caps Lock"),
         active(kKeyboardOptions, kCapsLock),
         {{kKeyboardOptions, kCapsLock}}},
        {QStringLiteral("Control activation"),
         active(kKeyboardOptions, kKeyboardControl),
         {{kKeyboardOptions, kKeyboardControl}}},
        {QStringLiteral("Auto Caps Lock detection"),
         on_off(has_bits(image, kWedgeOptions, kAutoCapsLock)),
         {{kWedgeOptions, kAutoCapsLock}}},
        {QStringLiteral("Keypad numeric"),
         on_off(has_bits(image, kWedgeOptions, kKeypadNumeric)),
         {{kWedgeOptions, kKeypadNumeric}}},
        {QStringLiteral("ALT mode"),
         on_off(has_bits(image, kWedgeOptions, kAltMode)),
         {{kWedgeOptions, kAltMode}}},
    };
}

InterfaceView open_interface(AppState& state) {
    InterfaceView v;
    // Comes first because reading the end-of-message key below needs usb_wedge from it.
    v.terminal = apply_terminal_code(state);
    ConfigImage& image = state.cfg_image;
    v.country = country_option(image.value(kKeyboardType));
    v.caps_lock = has_bits(image, kKeyboardOptions, kCapsLock);
    v.control_characters = has_bits(image, kKeyboardOptions, kKeyboardControl);
    v.end_of_message = read_end_of_message(image.value(kEndMessageKeyboard), v.terminal.usb_wedge);
    // Sets the flag where it is missing, so 0x0D becomes 0x8D. An empty cell and an index beyond
    // the list have no key and stay as they are.
    if (v.end_of_message.key && !state.rs485_mode)
        image.set(kEndMessageKeyboard, kEndMessageKeyFlag | *v.end_of_message.key);
    v.auto_caps = has_bits(image, kWedgeOptions, kAutoCapsLock);
    v.keypad_numeric = has_bits(image, kWedgeOptions, kKeypadNumeric);
    v.alt_mode = has_bits(image, kWedgeOptions, kAltMode);
    return v;
}

}  // namespace quayline
