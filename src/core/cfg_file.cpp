/*
 * Translates the configuration between AppState and its text file. Loading runs from read_cfg_file
 * through parse_cfg_file into a CfgFileContents, and apply_cfg_contents is a step of its own, so a
 * refused file leaves the state untouched. Saving runs from write_cfg_file through
 * format_cfg_file. The order of lines written and the positions parsed must stay in step.
 * Listeners, path and saved copy are not dealt with here: AppState::loaded_from_file and
 * saved_to_file follow for that.
 */
#include "core/cfg_file.h"

#include <algorithm>

#include "base/printable_text.h"
#include "core/bounded_file.h"
#include "core/whole_file.h"

namespace quayline {

namespace {

const QByteArray kRs232Heading = "RS232 PARAMETERS:";
const QByteArray kRs485Heading = "RS485 MODE:";
const QByteArray kCrLf = "\r\n";

// A number alone on a line: one blank, the place of its sign.
QByteArray signed_number(long long n) {
    return (n < 0 ? QByteArray() : QByteArray(" ")) + QByteArray::number(n);
}

std::vector<QByteArray> split_lines(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(bytes.mid(start, i - start));
        // CR LF is one line end; without this skip the LF would add an empty line, which
        // parse_cfg_file would take as a cell holding 0.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Only text after the last line end makes another line, so a file that ends properly gains no
    // extra cell.
    if (start < bytes.size()) lines.push_back(bytes.mid(start));
    return lines;
}

bool fits_int16(long long n) { return n >= -32768 && n <= 32767; }

// A cell line is blank, or starts (after blanks) with a sign or a digit; any
// other text is not a configuration file's, however the number rule reads it.
bool looks_like_a_cell(const QByteArray& line) {
    for (const char c : line) {
        if (c == ' ' || c == '\t') continue;
        return c == '+' || c == '-' || (c >= '0' && c <= '9');
    }
    return true;
}

}  // namespace

std::optional<long long> leading_number(const QByteArray& line) {
    qsizetype i = 0;
    auto skip_blanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    skip_blanks();
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) {
        negative = line[i] == '-';
        ++i;
        // Blanks may also stand between sign and digits: "- 5" reads -5.
        skip_blanks();
    }
    long long n = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        n = n * 10 + (line[i] - '0');
        // Tested after every digit, so n cannot overflow however long the run of digits is. The
        // sign is applied later, which makes 2147483647 the largest magnitude either way.
        if (n > 0x7fffffffLL) return std::nullopt;
    }
    return negative ? -n : n;
}

QByteArray format_cfg_file(const AppState& s) {
    QByteArray out;
    // Each cell takes one line, 65 becoming " 65 " between its blanks. An empty cell is written as
    // 0 and so comes back as a cell holding 0.
    for (int a = 0; a < s.cfg_size && a < cells::kCellCount; ++a)
        out += ' ' + QByteArray::number(s.cfg_image.value(a)) + ' ' + kCrLf;
    const LinkSettings& l = s.link_settings;
    // parse_cfg_file finds the seven lines after the first heading by position alone, so their
    // order and number are part of the format.
    const QList<QByteArray> tail = {kRs232Heading,
                                    signed_number(l.port),
                                    l.speed.toLatin1(),
                                    l.parity.toLatin1(),
                                    l.data_bits.toLatin1(),
                                    l.stop_bits.toLatin1(),
                                    signed_number(l.terminator),
                                    signed_number(static_cast<std::int16_t>(s.link_kind)),
                                    kRs485Heading,
                                    s.rs485_mode ? "ON" : "OFF"};
    for (const auto& line : tail) out += line + kCrLf;
    return out;
}

Result<CfgFileContents> parse_cfg_file(const QByteArray& bytes) {
    const auto fail = [](int line, const QString& why) {
        Failure f = failure(why, Failure::Kind::BadInput);
        f.line = line;
        return f;
    };

    const std::vector<QByteArray> lines = split_lines(bytes);
    const int count = static_cast<int>(lines.size());
    CfgFileContents c;
    c.last_line_ended = bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r');
    for (int i = 0; i < count; ++i) {
        const QByteArray& line = lines[i];
        // Headings must match byte for byte; one with a trailing blank falls through to the cell
        // branch and is refused there.
        if (line == kRs232Heading) {
            // All seven lines must be there before any is read. With the heading at index 256 the
            // file needs at least 264 lines; the failure names the first one absent.
            if (i + 7 >= count)
                return fail(count + 1, QStringLiteral("the file ends inside the RS232 PARAMETERS "
                                                      "section"));
            CfgFileContents::Rs232Section section;
            // Takes an index from 0 while the failures below count lines from 1, hence i + 1 here
            // and i + 2 there for the port.
            const auto number16 = [&](int at, std::int16_t& field) {
                const auto n = leading_number(lines[at]);
                if (!n || !fits_int16(*n)) return false;
                field = static_cast<std::int16_t>(*n);
                return true;
            };
            if (!number16(i + 1, section.link.port))
                return fail(i + 2, QStringLiteral("the port number is too large"));
            // The text fields are kept unchecked; LinkSettings::line() decides later whether they
            // can be used. Latin-1 maps each byte to one character, so format_cfg_file writes the
            // same bytes back.
            section.link.speed = QString::fromLatin1(lines[i + 2]);
            section.link.parity = QString::fromLatin1(lines[i + 3]);
            section.link.data_bits = QString::fromLatin1(lines[i + 4]);
            section.link.stop_bits = QString::fromLatin1(lines[i + 5]);
            if (!number16(i + 6, section.link.terminator))
                return fail(i + 7, QStringLiteral("the terminator is too large"));
            std::int16_t link_kind = 0;
            if (!number16(i + 7, link_kind))
                return fail(i + 8, QStringLiteral("the link choice is too large"));
            // LinkKind has a fixed underlying type, so any 16-bit number is a valid value of it
            // and survives until the next save.
            section.link_kind = static_cast<LinkKind>(link_kind);
            // Stored only once every field has passed. Should the section occur twice, the later
            // one replaces the earlier.
            c.rs232 = section;
            i += 7;
        } else if (line == kRs485Heading) {
            if (i + 1 >= count)
                return fail(count + 1, QStringLiteral("the file ends after RS485 MODE:"));
            // Anything but "ON" in either case means off, including "ON" with a blank behind it.
            c.rs485_mode = lines[i + 1].toUpper() == "ON";
            i += 1;
        } else {
            // Must come before leading_number, which reads text without digits as 0 and would turn
            // a stray word into a cell.
            if (!looks_like_a_cell(line))
                return fail(
                    i + 1,
                    QStringLiteral("\"%1\" is not a cell value").arg(printable_excerpt(line)));
            const auto n = leading_number(line);
            // Only the leading number counts, so "12abc" is 12, and a blank line is 0.
            if (!n || *n < 0 || *n > 255)
                return fail(i + 1, QStringLiteral("the value %1 is outside 0..255")
                                       .arg(printable_excerpt(line.trimmed())));
            if (c.cells.size() >= static_cast<std::size_t>(cells::kCellCount))
                return fail(i + 1, QStringLiteral("the file holds more than 256 values"));
            c.cells.push_back(static_cast<std::uint8_t>(*n));
        }
    }
    return c;
}

void apply_cfg_contents(AppState& s, const CfgFileContents& c) {
    const int n = static_cast<int>(c.cells.size());
    for (int a = 0; a < n; ++a) {
        s.cfg_image.set(a, c.cells[a]);
        s.cfg_base_copy.set(a, c.cells[a]);
        s.cfg_file_copy.set(a, c.cells[a]);
    }
    // Cells from n on keep their old contents in all three images, but are no longer in use and so
    // are left out of comparisons and saves.
    s.cfg_size = n;
    if (c.rs232) {
        s.link_settings = c.rs232->link;
        s.link_kind = c.rs232->link_kind;
    }
    if (c.rs485_mode) s.rs485_mode = *c.rs485_mode;
}

Status write_cfg_file(const AppState& state, const QString& path) {
    return write_output_file(path, format_cfg_file(state));
}

Result<CfgFileContents> read_cfg_file(const QString& path) {
    // A real configuration is a few kilobytes; a device, a pipe or a huge
    // file is refused before it can block or fill the memory.
    const Result<QByteArray> bytes = read_bounded_file(path, file_limits::kConfiguration);
    if (!bytes) return bytes.failure();
    return parse_cfg_file(*bytes);
}

QString shorten_path(const QString& path) {
    // A separator that does not occur gives -1, so the larger index is the last separator of
    // either kind, even in a path that mixes them.
    const int cut =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (cut < 0) return path;
    return QStringLiteral("...") + path.mid(cut);
}

}  // namespace quayline
