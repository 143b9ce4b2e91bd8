/*
 * Turns port numbers and typed names into the device string to open, by the conventions of the
 * platform it is built for.
 */
#include "link/port_names.h"

#include "link/telnet_com_port.h"

namespace quayline {

QString port_device_name(int port) {
    if (port < 1 || port > kMaxPortNumber) return {};
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(port);
#else
    // With QUAYLINE_COM2 set to ttyUSB0, port 2 is /dev/ttyUSB0; unset or empty, it is /dev/ttyS1.
    const QByteArray variable = QByteArrayLiteral("QUAYLINE_COM") + QByteArray::number(port);
    const QString named = qEnvironmentVariable(variable.constData());
    if (!named.isEmpty()) return serial_device_path(named);
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}

QString serial_device_path(const QString& name) {
#ifdef Q_OS_WIN
    return windows_device_path(name);
#else
    // An empty name stays empty; otherwise it would turn into the directory /dev/.
    if (name.isEmpty() || is_network_port_name(name) || name.startsWith(QLatin1Char('/')) ||
        name.startsWith(QLatin1String("./")) || name.startsWith(QLatin1String("../")))
        return name;
    return QStringLiteral("/dev/") + name;
#endif
}

QString windows_device_path(const QString& name) {
    // A bare "COM" has no number to judge and is returned as given.
    if (name.size() < 4 || !name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) return name;
    const QStringView number = QStringView(name).mid(3);
    for (const QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return name;
    if (number.toInt() <= 9) return name;
    return QStringLiteral("\\\\.\\") + name;
}

}  // namespace quayline
