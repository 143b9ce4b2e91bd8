#include "core/printable_text.h"

#include <algorithm>

namespace quayline {

QString printable_excerpt(const QByteArray& bytes, int limit) {
    QString out;
    const qsizetype n = std::min<qsizetype>(bytes.size(), limit);
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\')
            out += QLatin1Char(static_cast<char>(c));
        else
            out += QString::asprintf("\\x%02X", c);
    }
    if (bytes.size() > limit) out += QStringLiteral("...");
    return out;
}

}  // namespace quayline
