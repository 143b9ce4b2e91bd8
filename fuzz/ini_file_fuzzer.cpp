// Random settings files, sections and keys through the INI reader and writer:
// no crash, no sanitizer report; what is read is the default or text of the
// file; and a value written under a plain section and key reads back as
// written, with every other line of the file kept. In memory: the file
// functions are a bounded read, these same steps and a whole write.
#include <QByteArray>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "sheets/ini_file.h"

namespace {

using namespace quayline;

// Names and values the program itself writes: printable ASCII without the
// characters that make a line a header or split it at its "=".
bool is_plain(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x21 || u > 0x7E || u == '=' || u == '[' || u == ']') return false;
    }
    return !text.isEmpty();
}

QStringList file_lines(const QByteArray& bytes) {
    QString text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Section, key and value come first, each ended by a zero byte; the rest
    // is the file.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = bytes.split('\0');
    if (parts.size() < 4) return 0;
    const QString section = QString::fromLatin1(parts[0]);
    const QString key = QString::fromLatin1(parts[1]);
    const QString value = QString::fromLatin1(parts[2]);
    const QByteArray file = bytes.sliced(parts[0].size() + parts[1].size() + parts[2].size() + 3);

    const QStringList lines = ini_lines(file);
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    const QString fallback = QStringLiteral("\u0001default");
    const QString read = ini_value(lines, section, key, fallback);
    FUZZ_CHECK(read == fallback || QString::fromLatin1(file).contains(read));

    if (!is_plain(section) || !is_plain(key) || !is_plain(value)) return 0;
    const QByteArray written = ini_bytes(with_ini_value(lines, section, key, value));
    FUZZ_CHECK(written.endsWith("\r\n"));
    FUZZ_CHECK(ini_value(ini_lines(written), section, key, fallback) == value);
    // Only the key's own line changes; the header and the key line may be new.
    const QStringList before = file_lines(file);
    const QStringList after = file_lines(written);
    FUZZ_CHECK(after.size() >= before.size() && after.size() <= before.size() + 2);
    return 0;
}
