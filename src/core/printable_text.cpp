#include "core/printable_text.h"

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

}  // namespace quayline
