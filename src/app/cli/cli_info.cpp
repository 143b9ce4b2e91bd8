/*
 * Prints a configuration file as text: first its size and link settings as name and value lines,
 * then the parameters set to something other than their default, then the dialogs' settings in
 * words. The file is loaded into a local AppState that all three parts read. Both lists leave out
 * what lies beyond the cells the file holds.
 */
#include "app/cli/cli.h"
#include "core/app_state.h"
#include "core/cfg_file.h"
#include "core/memory_map.h"
#include "core/param_table.h"
#include "production/config_differences.h"
#include "sheets/command_words.h"

namespace quayline::cli {

int run_info(const QStringList& args, Streams& io) {
    if (args.size() != 1) {
        io.err << "quayline-cli: usage: info FILE.cfg\n";
        return kBadInput;
    }
    AppState state;
    if (const int status = load_config(args[0], state, io); status != kOk) return status;

    const LinkSettings& l = state.link_settings;
    io.out << "cfg_size " << state.cfg_size << "\n"
           << "port " << l.port << "\n"
           << "speed " << printable(l.speed) << "\n"
           << "parity " << printable(l.parity) << "\n"
           << "data_bits " << printable(l.data_bits) << "\n"
           << "stop_bits " << printable(l.stop_bits) << "\n"
           << "terminator " << l.terminator << "\n"
           << "link_via_keyboard " << static_cast<int>(state.link_kind) << "\n"
           << "rs485_mode " << (state.rs485_mode ? "ON" : "OFF") << "\n";

    // Rows in slot order, as the programming sheets consult them.
    for (const ParamRow& row : param_rows()) {
        // Addresses count from zero, so with a cfg_size of 100 the last one shown is 99.
        if (row.address >= state.cfg_size) continue;
        // The default test and the printed value both rest on this one number, so they cannot
        // disagree.
        const int value = compared_value(row.address, state.cfg_image.value(row.address));
        const ParamReading r = row.read(value);
        if (!r.has_setting || r.is_default) continue;
        io.out << "0x" << hex2(row.address) << " " << label_in_words(r.label);
        if (row.kind == cells::kKindByte) io.out << " = " << byte_value_in_words(r.label, value);
        io.out << "\n";
    }

    // The dialogs' settings as a technician reads them there.
    for (const SettingWords& s : dialog_settings(state.cfg_image, state.rs485_mode))
        if (held_within(s, state.cfg_size)) io.out << s.label << ": " << s.value << "\n";
    return kOk;
}

}  // namespace quayline::cli
