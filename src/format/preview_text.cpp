/*
 * Converts bytes to display characters and a typed answer to sample bytes, one for one in both
 * directions, so lengths and positions carry over.
 */
#include "format/preview_text.h"

namespace quayline {

namespace {
constexpr char16_t kControlPictures = 0x2400;  // NUL's picture; the others follow
constexpr char16_t kDeletePicture = 0x2421;
}  // namespace

QString preview_display_char(int code) {
    code &= 0xFF;
    // A line feed, 0x0A, shows as U+240A.
    if (code < 0x20) return QString(QChar(static_cast<char16_t>(kControlPictures + code)));
    if (code == 0x7F) return QString(QChar(kDeletePicture));
    return QString(QChar(static_cast<char16_t>(code)));
}

QString preview_display_text(const QByteArray& text) {
    QString out;
    out.reserve(text.size());
    for (char c : text) out += preview_display_char(static_cast<unsigned char>(c));
    return out;
}

QByteArray sample_from_answer(const QString& answer) {
    QByteArray out;
    out.reserve(answer.size());
    for (QChar c : answer) {
        const QChar upper = c.toUpper();
        // Some capitals lie beyond a byte: 0xFF has U+0178, so it stays in lower case.
        const QChar kept = upper.unicode() <= 0xFF ? upper : c;
        out += kept.unicode() <= 0xFF ? static_cast<char>(kept.unicode()) : '?';
    }
    return out;
}

}  // namespace quayline
