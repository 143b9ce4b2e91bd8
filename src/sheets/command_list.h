#pragma once

#include <QString>
#include <QStringList>

#include "core/app_state.h"
#include "core/config_image.h"

namespace quayline {

// Programming commands are texts: a kind character, comma-separated fields, a
// label and "|" ("1,50,127,128,Char/Scancode Subs.1|"). Kinds: 0 system
// function, 1 bit change, 4 byte write, A raw barcode data.

inline const QString kReturnToDefaultCommand = QStringLiteral("0,0,Return to Default|");
inline const QString kConfigureBaseCommand = QStringLiteral("A,%FF%,Configure Base|");
inline const QString kEndConfigureBaseCommand = QStringLiteral("A,%FF%,End Configure Base|");
inline const QString kRs485EnterExitCommand = QStringLiteral("A,%MT%,ENTER/EXIT RS485|");

// Return to Default, then one command for every setting of the cells in use
// that differs from its default, in address order, then the commands of the
// editing masks.
QStringList build_command_list(const ConfigImage& image, int cfg_size);
// Rebuilds the program's command list, printed_commands.
void build_command_list(AppState& state);

// The RS485 role and Send ID choice a sheet carries, read from cell 0x26.
struct Rs485PrintOptions {
    bool master = false;
    bool send_id = false;
};
Rs485PrintOptions rs485_print_options(const ConfigImage& image);

// Frames the list with Configure Base commands, drops Return to Default when
// only the changes are wanted, and in RS485 master mode encloses the whole in
// ENTER/EXIT RS485 with the Send ID command after End Configure Base.
void apply_sheet_options(QStringList& list, bool just_modify, const Rs485PrintOptions& rs485);

}  // namespace quayline
