#pragma once

#include <QString>
#include <optional>

namespace quayline {

constexpr int kMaxPortNumber = 4;

// The device that port number n (1..4) stands for: "COMn" on Windows;
// elsewhere the device named by the environment variable QUAYLINE_COM<n>, or
// /dev/ttyS<n-1>. Empty for 0 and any other number.
QString port_device_name(int port);

// A device as the serial port opens it, so that one device has one name in
// the checks and the messages: elsewhere than on Windows a name that is not
// a path ("ttyUSB0", "pts/2") is a device below /dev, as the serial port
// itself takes it; a path ("/dev/pts/2", "./tty") and a network port
// ("rfc2217://bench-3:7001") stay as given.
QString serial_device_path(const QString& name);

// The Windows device for a port name: COM1 to COM9 are names the system
// knows everywhere; from COM10 on only the device namespace has them, so
// "COM10" becomes "\\.\COM10". Any other name stays as given.
QString windows_device_path(const QString& name);

}  // namespace quayline
