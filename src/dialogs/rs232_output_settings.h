#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "base/setting_words.h"
#include "core/config_image.h"

namespace quayline {

// The cell rules of the base's own RS232 output line (cells 0x13, 0x14, bit 7
// of 0x15, 0x2C and bit 7 of 0x26): what each choice writes and what the
// dialog shows for the cells. Option indexes are the dialog's.

inline constexpr std::array<const char*, 8> kBaudCaptions = {"38400", "19200", "9600", "4800",
                                                             "2400",  "1200",  "600",  "300"};
inline constexpr std::array<const char*, 2> kDataBitsCaptions = {"7", "8"};
inline constexpr std::array<const char*, 3> kParityCaptions = {"Even", "Odd", "None"};

// The handshake is held in two bits: Xon/Xoff is bit 7 of 0x15, Ack/Nak bit 7
// of 0x13, and Rts/Cts neither.
enum class Handshake { XonXoff, AckNak, RtsCts };
inline constexpr std::array<const char*, 3> kHandshakeCaptions = {"Xon/Xoff", "Ack/Nak", "Rts/Cts"};

inline constexpr std::array<const char*, 8> kNakRetriesEntries = {"No Timeout", "1", "2", "3",
                                                                  "4",          "5", "6", "7"};

// The end-of-message list: entry n stands for character code n, 0..126.
constexpr int kTerminatorEntries = 127;
constexpr int kTerminatorDefault = 13;  // "CR"
QStringList terminator_entries();

// What the dialog shows for the cells.
struct Rs232OutputView {
    int baud = 0;               // op3d_baud index
    int data_bits = 0;          // op3d_data index: 0 seven, 1 eight
    std::optional<int> parity;  // none for the unused field value 0x60
    Handshake handshake = Handshake::RtsCts;
    bool bel_can = false;
    int nak_retries = 0;            // cmbNAKRetries index
    std::optional<int> terminator;  // cmb_terminator index; none for code 127
    bool cr_to_crlf = false;
    bool eml_handshake = false;
};

// The handshake the dialog shows: Xon/Xoff wins when both bits are set.
Handshake handshake_of(const ConfigImage& image);
Rs232OutputView read_rs232_output(const ConfigImage& image);

// What opening the dialog writes: the handshake bits made to match the choice
// shown, and bit 7 of the end-of-message cell cleared (a cell whose low seven
// bits have no entry stays as it is). Returns what the dialog then shows.
Rs232OutputView open_rs232_output(ConfigImage& image);

// The dialog's settings in its words, in the order of its controls.
std::vector<SettingWords> describe_rs232_output(const ConfigImage& image);

void set_baud(ConfigImage& image, int index);
void set_data_bits(ConfigImage& image, int index);
void set_parity(ConfigImage& image, int index);
void set_handshake(ConfigImage& image, Handshake handshake);
void set_bel_can(ConfigImage& image, bool on);
void set_nak_retries(ConfigImage& image, int index);
void set_terminator(ConfigImage& image, int index);
void set_cr_to_crlf(ConfigImage& image, bool on);
void set_eml_handshake(ConfigImage& image, bool on);

}  // namespace quayline
