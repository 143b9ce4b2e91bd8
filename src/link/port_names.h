#pragma once

#include <QString>
#include <optional>

namespace quayline {

constexpr int kMaxPortNumber = 4;

// The device that port number n (1..4) stands for: "COMn" on Windows;
// elsewhere the device named by the environment variable QUAYLINE_COM<n>, or
// /dev/ttyS<n-1>. Empty for 0 and any other number.
QString port_device_name(int port);

// "9600,N,8,2" taken apart. Parity is one of E O N M S; stop bits "1", "1.5"
// or "2". std::nullopt for a text the line cannot be set to.
struct LineSettings {
    int baud = 9600;
    char parity = 'N';
    int data_bits = 8;
    QString stop_bits = QStringLiteral("2");
};
std::optional<LineSettings> parse_line_settings(const QString& text);

// How many bits one character takes on the line: start, data, parity, stop.
double bits_per_character(const LineSettings& settings);

}  // namespace quayline
