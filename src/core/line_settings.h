#pragma once

#include <QString>
#include <optional>

namespace quayline {

enum class StopBits { One, OneAndHalf, Two };

// What the serial line is set to: speed, parity (one of E O N M S), data bits
// (4..8) and stop bits. Parsed once from text where text comes in; from there
// it travels as it is to the port.
struct LineSettings {
    int baud = 9600;
    char parity = 'N';
    int data_bits = 8;
    StopBits stop_bits = StopBits::Two;
    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// "9600,N,8,2" taken apart; std::nullopt for a text the line cannot be set to.
std::optional<LineSettings> parse_line_settings(const QString& text);
// The four fields as a configuration file holds them, each checked alone.
std::optional<LineSettings> parse_line_settings(const QString& speed, const QString& parity,
                                                const QString& data_bits, const QString& stop_bits);
// "9600,N,8,2", for people to read.
QString line_settings_text(const LineSettings& settings);
QString stop_bits_text(StopBits stop_bits);

// How many bits one character takes on the line: start, data, parity, stop.
double bits_per_character(const LineSettings& settings);

}  // namespace quayline
