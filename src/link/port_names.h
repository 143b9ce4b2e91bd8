#pragma once

#include <QString>
#include <optional>

namespace quayline {

constexpr int kMaxPortNumber = 4;

// The device that port number n (1..4) stands for: "COMn" on Windows;
// elsewhere the device named by the environment variable QUAYLINE_COM<n>, or
// /dev/ttyS<n-1>. Empty for 0 and any other number.
QString port_device_name(int port);

}  // namespace quayline
