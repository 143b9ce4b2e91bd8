/*
 * Builds the list of serial ports a user can choose from. It takes what the system reports, then
 * walks this program's port numbers, giving a matching entry its COM name and adding devices that
 * only the environment names. The system's ports therefore come first.
 */
#include "production/serial_ports.h"

#include <QSerialPortInfo>

#include "link/port_names.h"

namespace quayline {

namespace {

// A variable that is set but empty counts as not set.
bool environment_names(int port) {
#ifdef Q_OS_WIN
    Q_UNUSED(port);
    return false;
#else
    const QByteArray variable = QByteArrayLiteral("QUAYLINE_COM") + QByteArray::number(port);
    return !qEnvironmentVariable(variable.constData()).isEmpty();
#endif
}

QString usb_id(const QSerialPortInfo& info) {
    if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) return {};
    // Pads each half to four hex digits, so 0x403 becomes "0403".
    return QStringLiteral("%1:%2")
        .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
        .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
}

}  // namespace

std::vector<SerialPortEntry> serial_ports() {
    std::vector<SerialPortEntry> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortEntry e;
        e.device = info.systemLocation();
#ifdef Q_OS_WIN
        e.device = info.portName();
#endif
        e.description = info.description();
        e.manufacturer = info.manufacturer();
        e.serial_number = info.serialNumber();
        e.usb_id = usb_id(info);
        ports.push_back(e);
    }
    for (int n = 1; n <= kMaxPortNumber; ++n) {
        const QString device = port_device_name(n);
        auto it = std::find_if(ports.begin(), ports.end(),
                               [&](const SerialPortEntry& e) { return e.device == device; });
        if (it == ports.end()) {
            if (!environment_names(n)) continue;
            SerialPortEntry e;
            e.device = device;
            e.listed_by_system = false;
            ports.push_back(e);
            // push_back may have moved the entries, so the iterator is taken afresh.
            it = ports.end() - 1;
        }
        // When two numbers stand for one device, the lower keeps the name.
        if (!it->port_name.isEmpty()) continue;
        it->port_name = QStringLiteral("COM%1").arg(n);
        it->named_by_environment = environment_names(n);
    }
    return ports;
}

}  // namespace quayline
