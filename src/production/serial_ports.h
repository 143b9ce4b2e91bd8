#pragma once

#include <QString>
#include <vector>

namespace quayline {

// A serial port of the system, and what it stands for in this program.
struct SerialPortEntry {
    QString device;  // what --port takes: "/dev/ttyUSB0", "COM3"
    QString description;
    QString manufacturer;
    QString serial_number;
    QString usb_id;                     // "0403:6001", empty when it is not a USB device
    QString port_name;                  // "COM2" when port 2 of this program is this device
    bool named_by_environment = false;  // through QUAYLINE_COMn
    bool listed_by_system = true;       // false for a QUAYLINE_COMn device the system does not list
};

// The system's serial ports, then any device a QUAYLINE_COMn names that the
// system does not list (a pseudo-terminal, a link), in port order.
std::vector<SerialPortEntry> serial_ports();

}  // namespace quayline
