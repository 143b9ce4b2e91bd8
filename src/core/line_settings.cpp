/*
 * Converts serial line settings between text and LineSettings and works out the length of a
 * character. Both parsers end in the same field checks and give nothing at the first bad field;
 * line_settings_text writes the order the one-string parser reads.
 */
#include "core/line_settings.h"

#include <QStringList>

namespace quayline {

std::optional<LineSettings> parse_line_settings(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    // Empty parts are kept by the split, so "9600,,8,2" passes this count and fails at the parity
    // check.
    if (parts.size() != 4) return std::nullopt;
    return parse_line_settings(parts[0], parts[1], parts[2], parts[3]);
}

std::optional<LineSettings> parse_line_settings(const QString& speed, const QString& parity,
                                                const QString& data_bits,
                                                const QString& stop_bits) {
    LineSettings s;
    bool ok = false;
    s.baud = speed.toInt(&ok);
    if (!ok || s.baud <= 0) return std::nullopt;
    // The length test is needed because contains() looks for a substring and would accept "" or
    // "EO".
    if (parity.size() != 1 || !QStringLiteral("EONMS").contains(parity.toUpper()))
        return std::nullopt;
    s.parity = parity.toUpper().at(0).toLatin1();
    s.data_bits = data_bits.toInt(&ok);
    if (!ok || s.data_bits < 4 || s.data_bits > 8) return std::nullopt;
    if (stop_bits == QLatin1String("1"))
        s.stop_bits = StopBits::One;
    else if (stop_bits == QLatin1String("1.5"))
        s.stop_bits = StopBits::OneAndHalf;
    else if (stop_bits == QLatin1String("2"))
        s.stop_bits = StopBits::Two;
    else
        return std::nullopt;
    return s;
}

QString stop_bits_text(StopBits stop_bits) {
    switch (stop_bits) {
        case StopBits::One:
            return QStringLiteral("1");
        case StopBits::OneAndHalf:
            return QStringLiteral("1.5");
        case StopBits::Two:
            break;
    }
    return QStringLiteral("2");
}

QString line_settings_text(const LineSettings& s) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(s.baud)
        .arg(QLatin1Char(s.parity))
        .arg(s.data_bits)
        .arg(stop_bits_text(s.stop_bits));
}

double bits_per_character(const LineSettings& s) {
    const double stop = s.stop_bits == StopBits::One          ? 1.0
                        : s.stop_bits == StopBits::OneAndHalf ? 1.5
                                                              : 2.0;
    // "9600,N,8,2" gives 1 + 8 + 0 + 2 = 11 bits; seven data bits, even parity and one stop bit
    // give 10.
    return 1.0 + s.data_bits + (s.parity == 'N' ? 0 : 1) + stop;
}

}  // namespace quayline
