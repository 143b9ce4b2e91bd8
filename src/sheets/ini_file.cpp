/*
 * Reads and rewrites small settings files as lists of lines. Bytes are split into lines, the
 * search and the edit work on those lines without touching the disk, and the result is joined into
 * bytes again. Changing an existing file goes through a second file in the same folder that then
 * takes the old name.
 */
#include "sheets/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "core/bounded_file.h"
#include "platform/file_replace.h"

namespace quayline {

namespace {

const QString kPivotName = QStringLiteral("Pivot.ini");

// Section "explorer" gives "[EXPLORER]": new sections are written in upper case, while lookups
// ignore case.
QString header_line(const QString& section) {
    return QLatin1Char('[') + section.toUpper() + QLatin1Char(']');
}

// The "[" may stand anywhere, but the "]" must be the last character: "  [A]" ends a section, "[A]
// ;x" does not.
bool is_section_header(const QString& line) {
    return line.contains(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

bool contains_ci(const QString& line, const QString& part) {
    return line.contains(part, Qt::CaseInsensitive);
}

// The file's lines; a file that cannot be read, or is refused, fails naming it.
Result<QStringList> read_lines(const QString& file_name) {
    const Result<QByteArray> bytes = read_bounded_file(file_name, file_limits::kSettings);
    if (!bytes) return bytes.failure();
    return ini_lines(*bytes);
}

// Strips blanks only at the front; tabs and trailing blanks stay part of the value.
QString trim_leading_blanks(const QString& s) {
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    return s.mid(i);
}

// Whole or not at all: a full disk leaves the old file as it was.
Status write_lines(const QString& file_name, const QStringList& lines) {
    return replace_file_contents(file_name, ini_bytes(lines));
}

}  // namespace

QStringList ini_lines(const QByteArray& bytes) {
    // Latin-1 maps each byte to one character and back, so lines that are only copied keep their
    // bytes.
    QString text = QString::fromLatin1(bytes);
    // CR LF has to go first: replacing the lone CR before it would turn each CR LF into two line
    // ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\n\n" splits into "a", "" and ""; one empty entry goes and the real empty line stays. An
    // empty file gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's end
    return lines;
}

QByteArray ini_bytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return bytes;
}

QString ini_value(const QStringList& lines, const QString& section, const QString& key,
                  const QString& default_value) {
    const QString header = header_line(section);
    int i = 0;
    while (i < lines.size()) {
        // Find the next header of the section; one on the last line has nothing under it.
        while (i < lines.size() && !contains_ci(lines[i], header)) ++i;
        if (i + 1 >= lines.size()) return default_value;
        for (++i; i < lines.size(); ++i) {
            const QString& line = lines[i];
            if (contains_ci(line, key)) {
                const int eq = line.indexOf(QLatin1Char('='));
                // Only the first "=" splits, so a value may contain more of them. A line that has
                // the key but no "=" is returned whole.
                return trim_leading_blanks(eq < 0 ? line : line.mid(eq + 1));
            }
            // Leaves i on this header, so the outer loop tests the same line again; a section that
            // appears twice is searched in both places.
            if (is_section_header(line)) break;
        }
    }
    return default_value;
}

QStringList with_ini_value(const QStringList& in, const QString& section, const QString& key,
                           const QString& value) {
    const QString header = header_line(section);
    const QString key_line = key + QStringLiteral(" = ") + value;
    QStringList out;
    int i = 0;
    while (i < in.size() && !contains_ci(in[i], header)) out << in[i++];
    if (i == in.size()) {
        out << QString() << header << key_line;
        return out;
    }
    out << in[i++];
    bool found = false;
    for (; i < in.size(); ++i) {
        const QString& line = in[i];
        if (contains_ci(line, key)) {
            // The whole old line is replaced, and only the first match; the loop at the end copies
            // the rest unchanged.
            out << key_line;
            found = true;
            ++i;
            break;
        }
        if (is_section_header(line)) break;
        // Empty lines ahead of the key are dropped. Setting y in "[A]", "", "x = 1", "[B]" gives
        // "[A]", "x = 1", "y = v", "", "[B]".
        if (!line.isEmpty()) out << line;
    }
    if (!found) {
        out << key_line;
        if (i < in.size()) out << QString() << in[i++];  // the header that ended the section
    }
    while (i < in.size()) out << in[i++];
    return out;
}

QString read_ini_value(const QString& file_name, const QString& section, const QString& key,
                       const QString& default_value) {
    if (!QFileInfo::exists(file_name)) return default_value;
    const Result<QStringList> lines = read_lines(file_name);
    return lines ? ini_value(*lines, section, key, default_value) : default_value;
}

Status write_ini_value(const QString& file_name, const QString& section, const QString& key,
                       const QString& value) {
    // With no old file to protect, the new one is written directly with just the header and the
    // key.
    if (!QFileInfo::exists(file_name))
        return write_lines(file_name, {header_line(section), key + QStringLiteral(" = ") + value});
    const Result<QStringList> in = read_lines(file_name);
    // Stops before anything is written, so a file that cannot be read is not replaced by a nearly
    // empty one.
    if (!in) return in.failure();

    // Built whole beside the old file, then renamed over it.
    const QString pivot = QFileInfo(file_name).absoluteDir().filePath(kPivotName);
    if (Status written = write_lines(pivot, with_ini_value(*in, section, key, value)); !written)
        return written;
    if (!replace_file(pivot, file_name)) {
        // Removes the half-way file, which would otherwise stay beside the settings file.
        QFile::remove(pivot);
        return Failure{QStringLiteral("the new file could not take the old one's name"),
                       Failure::Kind::Failed, file_name, 0};
    }
    return {};
}

}  // namespace quayline
