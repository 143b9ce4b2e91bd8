#include "link/port_names.h"

#include <QStringList>

namespace quayline {

QString port_device_name(int port) {
    if (port < 1 || port > kMaxPortNumber) return {};
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(port);
#else
    const QByteArray variable = QByteArrayLiteral("QUAYLINE_COM") + QByteArray::number(port);
    const QString named = qEnvironmentVariable(variable.constData());
    if (!named.isEmpty()) return named;
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}

std::optional<LineSettings> parse_line_settings(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    LineSettings s;
    bool ok = false;
    s.baud = parts[0].toInt(&ok);
    if (!ok || s.baud <= 0) return std::nullopt;
    if (parts[1].size() != 1 || !QStringLiteral("EONMS").contains(parts[1].toUpper()))
        return std::nullopt;
    s.parity = parts[1].toUpper().at(0).toLatin1();
    s.data_bits = parts[2].toInt(&ok);
    if (!ok || s.data_bits < 4 || s.data_bits > 8) return std::nullopt;
    if (parts[3] != QLatin1String("1") && parts[3] != QLatin1String("1.5") &&
        parts[3] != QLatin1String("2"))
        return std::nullopt;
    s.stop_bits = parts[3];
    return s;
}

double bits_per_character(const LineSettings& s) {
    return 1.0 + s.data_bits + (s.parity == 'N' ? 0 : 1) + s.stop_bits.toDouble();
}

}  // namespace quayline
