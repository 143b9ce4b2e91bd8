#pragma once

#include <QString>
#include <functional>

#include "base/result.h"
#include "core/app_state.h"
#include "link/serial_port.h"

namespace quayline {

// Which device a port number stands for; port_device_name unless a caller
// (the command-line tool, a test) points the numbers elsewhere.
using DeviceResolver = std::function<QString(int port)>;

// How the messages name port number n: "COMn" in the program; a production
// run names each base's device instead where it stands for no COMn.
using PortNamer = std::function<QString(int port)>;
QString com_port_name(int port);

// Configures and opens `port` for link_settings. Port 0 and numbers without a
// device are an invalid port number.
PortOpenError open_link_port(SerialPort& port, const LinkSettings& settings,
                             const DeviceResolver& devices);

// What `port` said of its last failure, with the port named COMn where the
// device is what port `number` stands for in this program.
QString port_failure_text(const SerialPort& port, int number, const DeviceResolver& devices);

// The message shown when the port named `name` ("COM2") cannot be opened for
// `error` (not None); `why` (the port's open_failure()) in its place when the
// port said more.
QString port_open_message(PortOpenError error, const QString& name, const QString& why = {});

// Proves, before an exchange, that the port can be opened; the reason says
// why not (port_open_message). Done at once when the port is already open.
Status probe_link_port(SerialPort& port, const LinkSettings& settings,
                       const DeviceResolver& devices, const PortNamer& names = &com_port_name);

// The link dialog's check on its own port: open and close, no message.
// True for port 0.
bool test_link_settings(SerialPort& port, const LinkSettings& settings,
                        const DeviceResolver& devices);

}  // namespace quayline
