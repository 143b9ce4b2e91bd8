/*
 * Forwards each call to a local or a network port, chosen by the device name at opening, and
 * relays the signals of both.
 */
#include "link/device_port.h"

namespace quayline {

DevicePort::DevicePort(NetworkPortTimings network_timings, QObject* parent)
    : SerialPort(parent), network_(network_timings) {
    for (SerialPort* port :
         {static_cast<SerialPort*>(&local_), static_cast<SerialPort*>(&network_)}) {
        connect(port, &SerialPort::data_arrived, this, &SerialPort::data_arrived);
        connect(port, &SerialPort::failed, this, &SerialPort::failed);
    }
}

PortOpenError DevicePort::open(const QString& device, const LineSettings& line) {
    // Switching current_ while it is open would leave that port open and out of reach.
    if (current_->is_open()) return PortOpenError::AlreadyOpen;
    current_ = is_network_port_name(device) ? static_cast<SerialPort*>(&network_) : &local_;
    return current_->open(device, line);
}

}  // namespace quayline
