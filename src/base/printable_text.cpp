#include "base/printable_text.h"

namespace quayline {

QString printable_excerpt(const QByteArray& bytes, int limit) {
    QString out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const QString shown = c >= 0x20 && c < 0x7F && c != '\\'
                                  ? QString(QLatin1Char(static_cast<char>(c)))
                                  : QString::asprintf("\\x%02X", c);
        // The limit counts what is shown: a line of control characters is
        // cut as short as one of letters, and never inside an escape.
        if (out.size() + shown.size() > limit) return out + QStringLiteral("...");
        out += shown;
    }
    return out;
}

bool is_terminal_control(char16_t c) {
    if (c == u'\n' || c == u'\t') return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString escaped_controls(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // The controls all lie in the basic plane: a surrogate half is never
        // one, so a character beyond U+FFFF passes whole.
        if (!is_terminal_control(c))
            out += ch;
        else if (c < 0x100)
            out += QString::asprintf("\\x%02X", static_cast<unsigned>(c));
        else
            out += QString::asprintf("\\u%04X", static_cast<unsigned>(c));
    }
    return out;
}

QString escaped_value(QStringView text) {
    QString out = escaped_controls(text);
    if (!out.contains(u'\n') && !out.contains(QChar(0x2028)) && !out.contains(QChar(0x2029)))
        return out;
    out.replace(u'\n', QStringLiteral("\\x0A"))
        .replace(QChar(0x2028), QStringLiteral("\\u2028"))
        .replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return out;
}

EscapingPrinter& EscapingPrinter::operator<<(QStringView text) {
    stream_ << escaped_value(text);
    return *this;
}

EscapingPrinter& EscapingPrinter::lines(QStringView text) {
    stream_ << escaped_controls(text);
    return *this;
}

EscapingPrinter& EscapingPrinter::operator<<(QLatin1StringView text) {
    return lines(QString(text));
}

EscapingPrinter& EscapingPrinter::operator<<(const char* text) {
    return lines(QString::fromUtf8(text));
}

EscapingPrinter& EscapingPrinter::operator<<(const QByteArray& text) {
    return *this << QString::fromUtf8(text);
}

// Single characters are the program's own (a separator, a line end).
EscapingPrinter& EscapingPrinter::operator<<(QChar c) { return lines(QStringView(&c, 1)); }

EscapingPrinter& EscapingPrinter::operator<<(char c) { return *this << QChar::fromLatin1(c); }

}  // namespace quayline
