#include "sheets/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "platform/file_replace.h"

namespace quayline {

namespace {

const QString kPivotName = QStringLiteral("Pivot.ini");

QString header_line(const QString& section) {
    return QLatin1Char('[') + section.toUpper() + QLatin1Char(']');
}

bool is_section_header(const QString& line) {
    return line.contains(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

bool contains_ci(const QString& line, const QString& part) {
    return line.contains(part, Qt::CaseInsensitive);
}

// The file's lines without their ends (CR LF, LF or CR); false when it
// cannot be read.
bool read_lines(const QString& file_name, QStringList& lines) {
    QFile f(file_name);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString text = QString::fromLatin1(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's end
    return true;
}

QString trim_leading_blanks(const QString& s) {
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    return s.mid(i);
}

// Whole or not at all: a full disk leaves the old file as it was.
Status write_lines(const QString& file_name, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return replace_file_contents(file_name, bytes);
}

}  // namespace

QString read_ini_value(const QString& file_name, const QString& section, const QString& key,
                       const QString& default_value) {
    QStringList lines;
    if (!QFileInfo::exists(file_name) || !read_lines(file_name, lines)) return default_value;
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
                return trim_leading_blanks(eq < 0 ? line : line.mid(eq + 1));
            }
            if (is_section_header(line)) break;
        }
    }
    return default_value;
}

Status write_ini_value(const QString& file_name, const QString& section, const QString& key,
                       const QString& value) {
    const QString header = header_line(section);
    const QString key_line = key + QStringLiteral(" = ") + value;
    if (!QFileInfo::exists(file_name)) return write_lines(file_name, {header, key_line});

    QStringList in;
    if (!read_lines(file_name, in))
        return Failure{QStringLiteral("it could not be read"), Failure::Kind::Failed, file_name, 0};
    QStringList out;
    int i = 0;
    while (i < in.size() && !contains_ci(in[i], header)) out << in[i++];
    if (i == in.size()) {
        out << QString() << header << key_line;
    } else {
        out << in[i++];
        bool found = false;
        for (; i < in.size(); ++i) {
            const QString& line = in[i];
            if (contains_ci(line, key)) {
                out << key_line;
                found = true;
                ++i;
                break;
            }
            if (is_section_header(line)) break;
            if (!line.isEmpty()) out << line;
        }
        if (!found) {
            out << key_line;
            if (i < in.size()) out << QString() << in[i++];  // the header that ended the section
        }
        while (i < in.size()) out << in[i++];
    }

    // Built whole beside the old file, then renamed over it.
    const QString pivot = QFileInfo(file_name).absoluteDir().filePath(kPivotName);
    if (Status written = write_lines(pivot, out); !written) return written;
    if (!replace_file(pivot, file_name)) {
        QFile::remove(pivot);
        return Failure{QStringLiteral("the new file could not take the old one's name"),
                       Failure::Kind::Failed, file_name, 0};
    }
    return {};
}

}  // namespace quayline
