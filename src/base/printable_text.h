#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QTextStream>
#include <type_traits>

namespace quayline {

// Bytes from a file or a line as they may be shown in a message or printed on
// a terminal: printable ASCII as it is, anything else as \xHH, cut with "..."
// where what is shown would pass `limit` characters, so a control character
// never reaches the screen and one bad line never makes a huge message.
QString printable_excerpt(const QByteArray& bytes, int limit = 80);

// Whether a terminal would act on the character rather than show it: C0
// controls but newline and tab, DEL, C1 controls, and the marks and
// embeddings that reorder the text around them (U+061C, U+200E, U+200F,
// U+202A..U+202E, U+2066..U+2069).
bool is_terminal_control(char16_t c);

// `text` with every terminal control as a visible escape: \x1B below U+0100,
// \u202E above. Everything else, letters of any script included, is kept, so
// a text that holds no control comes back as it was.
QString escaped_controls(QStringView text);

// A value quoted inside a line (a name, a path, an argument, a text of the
// base): escaped_controls() and the line breaks as well (LF, U+2028,
// U+2029; CR and U+0085 are controls already), so that a value can never
// start a line of its own that passes for the tool's.
QString escaped_value(QStringView text);

// Writes to a text stream with every terminal control escaped, whatever the
// string's type, so that a name, a path or an argument typed by anyone never
// moves the cursor, clears the screen or retitles the window of whoever
// reads the output. Strings are values: their line breaks are escaped too;
// only the program's own literal texts, and what it passes to lines(), break
// lines. Numbers pass as they are.
class EscapingPrinter {
public:
    explicit EscapingPrinter(QTextStream& stream) : stream_(stream) {}

    EscapingPrinter& operator<<(QStringView text);
    EscapingPrinter& operator<<(const QString& text) { return *this << QStringView(text); }
    // The program's own texts: a literal's line breaks are the program's.
    EscapingPrinter& operator<<(QLatin1StringView text);
    // Bytes as UTF-8, as QTextStream takes them.
    EscapingPrinter& operator<<(const char* text);
    EscapingPrinter& operator<<(const QByteArray& text);
    EscapingPrinter& operator<<(QChar c);
    // One Latin-1 character, as QTextStream takes it.
    EscapingPrinter& operator<<(char c);
    // A text the program composed of several lines (a message, a listing
    // whose values were escaped as they went in): its line feeds pass.
    EscapingPrinter& lines(QStringView text);

    template <typename Number>
    requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, char>) EscapingPrinter&
    operator<<(Number n) {
        stream_ << n;
        return *this;
    }

    void flush() { stream_.flush(); }

private:
    QTextStream& stream_;
};

}  // namespace quayline
