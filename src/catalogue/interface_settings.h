#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "base/setting_words.h"
#include "catalogue/interface_terminal_code.h"
#include "core/app_state.h"

namespace quayline {

// The cell rules of the host interface: keyboard country (cell 1), the
// end-of-message key (cell 18), Caps Lock and control characters (cell 46)
// and the wedge check boxes (cell 43). Option indexes are the dialog's.

inline constexpr std::array<const char*, 8> kCountryCaptions = {
    "US", "UK", "German", "French", "Italian", "Spanish", "Norwegian", "Belgian"};
inline constexpr std::array<int, 8> kCountryCodes = {2, 6, 3, 1, 4, 0, 7, 5};

// The option of a keyboard country code, none for a code without one.
std::optional<int> country_option(int code);
void set_country(ConfigImage& image, int option);

// The end-of-message key: 0 is none, otherwise 0x80 OR an index into the key
// list. Six options stand for the common keys.
constexpr int kEndOfMessageKeys = 45;
QStringList end_of_message_keys();
constexpr int kEndOfMessageOptions = 6;
constexpr int kNoEndOfMessage = 0;  // option "None"
QString end_of_message_option_caption(int option, bool usb_wedge);
// The key an option stands for; none for "None".
std::optional<int> end_of_message_option_key(int option, bool usb_wedge);

// What the end-of-message group shows.
struct EndOfMessageView {
    std::optional<int> option;  // op3d_eomwedge
    std::optional<int> key;     // cmb_eomwedge entry
    friend bool operator==(const EndOfMessageView&, const EndOfMessageView&) = default;
};
EndOfMessageView read_end_of_message(int cell, bool usb_wedge);
// A choice writes the cell and tells what the group then shows.
EndOfMessageView choose_end_of_message_option(ConfigImage& image, int option, bool usb_wedge);
EndOfMessageView choose_end_of_message_key(ConfigImage& image, int key, bool usb_wedge);
// The key in words: the option caption when an option stands for it, else the
// list entry; "None" for none.
QString end_of_message_words(int cell, bool usb_wedge);

// Cell 46 and cell 43.
void set_caps_lock(ConfigImage& image, bool active);
void set_control_characters(ConfigImage& image, bool active);
void set_auto_caps(ConfigImage& image, bool on);
void set_keypad_numeric(ConfigImage& image, bool on);
void set_alt_mode(ConfigImage& image, bool on);

// What the interface dialog shows.
struct InterfaceView {
    TerminalCodeView terminal;
    std::optional<int> country;
    EndOfMessageView end_of_message;
    bool caps_lock = false;
    bool control_characters = false;
    bool auto_caps = false;
    bool keypad_numeric = false;
    bool alt_mode = false;
    // Automatic Caps Lock detection leaves the Caps Lock choice to the base.
    bool caps_lock_enabled() const { return terminal.keyboard_options_enabled && !auto_caps; }
};

// Opening the dialog: apply_terminal_code, then the end-of-message key is
// written back as 0x80 OR its index when the list holds it. In RS485 mode the
// cell holds the slave identifier and is left alone.
InterfaceView open_interface(AppState& state);

// The dialog's settings in its words, in the order of its controls. The
// terminal is named by its code, and by its interface when it is a special one.
// In RS485 mode a slave's end-of-message cell is its slave identifier.
std::vector<SettingWords> describe_interface(const ConfigImage& image, bool rs485_mode);

}  // namespace quayline
