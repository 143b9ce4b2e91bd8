#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/result.h"
#include "core/app_state.h"

namespace quayline {

// What a configuration file holds. A section missing from the file leaves
// the corresponding settings of the program as they were.
struct CfgFileContents {
    std::vector<std::uint8_t> cells;
    struct Rs232Section {
        LinkSettings link;
        LinkKind link_kind = LinkKind::Serial;
    };
    std::optional<Rs232Section> rs232;
    std::optional<bool> rs485_mode;
    // Every line, the last too, ends with a line end as the program writes
    // them; a last line without one is what a file cut short looks like.
    bool last_line_ended = true;
};

// The file's bytes, CR LF on every line: the cells in use, then the link
// settings and the RS485 mode.
QByteArray format_cfg_file(const AppState& state);

// Reads a whole file. Line ends may be CR LF, LF or CR. A line that carries no
// number is a cell holding 0; the lines after a section heading are taken by
// position whatever they hold. A refused line is a BadInput failure that
// names the line (1-based) and why.
Result<CfgFileContents> parse_cfg_file(const QByteArray& bytes);

// Puts loaded contents into the program: each cell into all three images,
// cfg_size, and the sections the file carried.
void apply_cfg_contents(AppState& state, const CfgFileContents& contents);

// Writes the file as the user's outputs are written (write_output_file): a
// file is replaced only once the new one is whole, so a failure never leaves
// the user without the old file.
Status write_cfg_file(const AppState& state, const QString& path);

// Reads and parses a file. A file that cannot be read fails without a line.
Result<CfgFileContents> read_cfg_file(const QString& path);

// "...\shop.cfg" for "C:\configs\shop.cfg": the part after the last
// separator, behind "..." and that separator.
QString shorten_path(const QString& path);

// The leading decimal number of a line as the file format reads it: blanks
// ignored, optional sign, digits up to the first other character; a line
// without digits reads 0. std::nullopt when it does not fit in 32 bits.
std::optional<long long> leading_number(const QByteArray& line);

}  // namespace quayline
