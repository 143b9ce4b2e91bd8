#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/app_state.h"

namespace quayline {

// What a configuration file holds. A section missing from the file leaves
// the corresponding settings of the program as they were.
struct CfgFileContents {
    std::vector<std::uint8_t> cells;
    struct Rs232Section {
        LinkSettings link;
        std::int16_t link_via_keyboard = 0;
    };
    std::optional<Rs232Section> rs232;
    std::optional<bool> rs485_mode;
};

struct CfgParseResult {
    bool ok = false;
    CfgFileContents contents;  // complete only when ok
    int error_line = 0;        // 1-based
    QString error;             // why that line was refused
};

// The file's bytes, CR LF on every line: the cells in use, then the link
// settings and the RS485 mode.
QByteArray format_cfg_file(const AppState& state);

// Reads a whole file. Line ends may be CR LF, LF or CR. A line that carries no
// number is a cell holding 0; the lines after a section heading are taken by
// position whatever they hold.
CfgParseResult parse_cfg_file(const QByteArray& bytes);

// Puts loaded contents into the program: each cell into all three images,
// cfg_size, and the sections the file carried.
void apply_cfg_contents(AppState& state, const CfgFileContents& contents);

// Writes beside the target and renames over it, so a failure never leaves the
// user without the old file. Returns an empty text or the reason it failed.
QString write_cfg_file(const AppState& state, const QString& path);

// Reads and parses a file; on failure `error` names the line and the reason.
CfgParseResult read_cfg_file(const QString& path);

// "...\shop.cfg" for "C:\configs\shop.cfg": the part after the last
// separator, behind "..." and that separator.
QString shorten_path(const QString& path);

// The leading decimal number of a line as the file format reads it: blanks
// ignored, optional sign, digits up to the first other character; a line
// without digits reads 0. std::nullopt when it does not fit in 32 bits.
std::optional<long long> leading_number(const QByteArray& line);

}  // namespace quayline
