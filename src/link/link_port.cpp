#include "link/link_port.h"

#include <QCoreApplication>

#include "link/port_names.h"

namespace quayline {

PortOpenError open_link_port(SerialPort& port, const LinkSettings& settings,
                             const DeviceResolver& devices) {
    const QString device = devices ? devices(settings.port) : QString();
    if (device.isEmpty()) return PortOpenError::InvalidPort;
    // A field the line cannot be set to fails as the port would.
    const auto line = settings.line();
    if (!line) return PortOpenError::Other;
    return port.open(device, *line);
}

QString port_failure_text(const SerialPort& port, int number, const DeviceResolver& devices) {
    const QString why = port.open_failure();
    if (why.isEmpty() || number <= 0 || !devices) return why;
    // The port is named as the user chose it: COMn, where that is what COMn
    // stands for, with what it stands for beside it.
    const QString device = devices(number);
    if (device.isEmpty() || device != port_device_name(number) ||
        !why.startsWith(device + QStringLiteral(": ")))
        return why;
    return QStringLiteral("COM%1 (%2)").arg(number).arg(device) + why.mid(device.size());
}

QString com_port_name(int port) { return QStringLiteral("COM%1").arg(port); }

QString port_open_message(PortOpenError error, const QString& name, const QString& why) {
    // A port that knows why (a network port) says it in its own words.
    if (!why.isEmpty()) return why;
    switch (error) {
        case PortOpenError::InvalidPort:
            return QStringLiteral("Sorry, can't open ") + name +
                   QStringLiteral("\rPlease, review configuration and retry");
        case PortOpenError::AlreadyOpen:
            return QStringLiteral("Sorry, ") + name +
                   QStringLiteral(
                       " already opened.\rPlease, close all aplications that are using this port.");
        case PortOpenError::Other:
        case PortOpenError::None:
            break;
    }
    return QStringLiteral("Sorry, unexpected error while opening ") + name;
}

Status probe_link_port(SerialPort& port, const LinkSettings& settings,
                       const DeviceResolver& devices, const PortNamer& names) {
    if (port.is_open()) return {};
    const PortOpenError error = open_link_port(port, settings, devices);
    if (error != PortOpenError::None)
        return failure(port_open_message(error, names(settings.port),
                                         port_failure_text(port, settings.port, devices)));
    QCoreApplication::processEvents();
    port.close();
    return {};
}

bool test_link_settings(SerialPort& port, const LinkSettings& settings,
                        const DeviceResolver& devices) {
    if (settings.port == 0) return true;
    if (open_link_port(port, settings, devices) != PortOpenError::None) return false;
    port.close();
    return true;
}

}  // namespace quayline
