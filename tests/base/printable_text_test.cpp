#include "base/printable_text.h"

#include <gtest/gtest.h>

#include <QTextStream>

namespace quayline {
namespace {

TEST(EscapedControls, escapesWhatATerminalWouldActOnAndKeepsTheRest) {
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("COM1.cfg"), QStringLiteral("COM1.cfg")},
        {QStringLiteral("a\x1B[2J\x1B]0;X\x07"
                        "b"),
         QStringLiteral("a\\x1B[2J\\x1B]0;X\\x07b")},
        {QStringLiteral("line\nnext\tcolumn"), QStringLiteral("line\nnext\tcolumn")},
        {QStringLiteral("cr\r nul") + QChar(0) + QStringLiteral("\x1F"),
         QStringLiteral("cr\\x0D nul\\x00\\x1F")},
        {QStringLiteral("del\x7F"), QStringLiteral("del\\x7F")},
        // C1, from U+0080 to U+009F; U+00A0 and letters beyond are text.
        {QString(QChar(0x80)) + QChar(0x85) + QChar(0x9B) + QChar(0x9F),
         QStringLiteral("\\x80\\x85\\x9B\\x9F")},
        {QString(QChar(0xA0)) + QStringLiteral("café Straße Ωμέγα 名前"),
         QString(QChar(0xA0)) + QStringLiteral("café Straße Ωμέγα 名前")},
        // Marks and embeddings that reorder what follows them, with their
        // neighbours that do not.
        {QString(QChar(0x061C)) + QChar(0x200E) + QChar(0x200F),
         QStringLiteral("\\u061C\\u200E\\u200F")},
        {QString(QChar(0x202A)) + QChar(0x202B) + QChar(0x202C) + QChar(0x202D) + QChar(0x202E),
         QStringLiteral("\\u202A\\u202B\\u202C\\u202D\\u202E")},
        {QString(QChar(0x2066)) + QChar(0x2067) + QChar(0x2068) + QChar(0x2069),
         QStringLiteral("\\u2066\\u2067\\u2068\\u2069")},
        {QString(QChar(0x061B)) + QChar(0x200D) + QChar(0x2029) + QChar(0x202F) + QChar(0x2065) +
             QChar(0x206A),
         QString(QChar(0x061B)) + QChar(0x200D) + QChar(0x2029) + QChar(0x202F) + QChar(0x2065) +
             QChar(0x206A)},
        // A character beyond U+FFFF is two halves that are no control.
        {QString::fromUcs4(U"x\U0001F600y"), QString::fromUcs4(U"x\U0001F600y")},
        // A text escaped before comes out as it went in.
        {QStringLiteral("\\x1B[2J\\x07"), QStringLiteral("\\x1B[2J\\x07")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        EXPECT_EQ(escaped_controls(c.text), c.shown);
    }
}

// Every kind of string the tool writes is escaped; numbers pass.
TEST(EscapingPrinter, escapesEveryStringTypeAndPassesNumbers) {
    QString written;
    QTextStream stream(&written);
    EscapingPrinter printer(stream);
    const QString text = QStringLiteral("q\x1B") + QChar(0x202E);
    const QByteArray utf8 = QByteArrayLiteral("b\x1B\xC3\xA9\xC2\x9B");  // b ESC é CSI
    printer << text << "|"
            << "c\x1B\xC3\xA9"
            << "|" << utf8 << "|" << QStringView(text) << "|" << QLatin1StringView("l\x07") << "|"
            << QChar(0x2066) << QChar(u'é') << '|' << '\x1B' << '\xE9' << '|' << 42 << ' '
            << qsizetype(-7) << ' ' << 2.5 << "\n\t";
    printer.flush();
    EXPECT_EQ(written, QStringLiteral("q\\x1B\\u202E|c\\x1Bé|b\\x1Bé\\x9B|q\\x1B\\u202E|l\\x07|"
                                      "\\u2066é|\\x1Bé|42 -7 2.5\n\t"));
}

}  // namespace
}  // namespace quayline
