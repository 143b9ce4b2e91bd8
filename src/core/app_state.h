#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/config_image.h"
#include "core/line_settings.h"

namespace quayline {

// How the base is reached. Only the port is chosen by the user; the rest
// comes from configuration files, whose line fields are held as the file
// wrote them, whatever they say, so that a file saved again says the same.
struct LinkSettings {
    std::int16_t port = 0;  // 0 = none, 1..4 = COM1..COM4
    QString speed = QStringLiteral("9600");
    QString parity = QStringLiteral("N");
    QString data_bits = QStringLiteral("8");
    QString stop_bits = QStringLiteral("2");
    std::int16_t terminator = 10;

    // The line fields as the port is set to them; std::nullopt when a file
    // brought a field the line cannot be set to.
    std::optional<LineSettings> line() const;
    void set_line(const LineSettings& line);
    friend bool operator==(const LinkSettings&, const LinkSettings&) = default;
};

// The program-wide state. One instance is owned by main and handed to the
// windows; a test builds a fresh one.
struct AppState {
    ConfigImage cfg_image;
    ConfigImage cfg_base_copy;
    ConfigImage cfg_file_copy;
    int cfg_size = 0;  // cells 0..cfg_size-1 are in use

    LinkSettings link_settings;
    std::int16_t link_via_keyboard = 0;  // 1 = keyboard link, anything else serial
    bool show_keyboard_notice = true;

    bool cfg_loaded = false;
    bool supervisor_mode = false;
    bool test_mode = false;
    bool rs485_mode = false;
    QString terminal_name;
    QString base_version_text;
    // The file the configuration was last loaded from or saved to; empty
    // when it came from the base since.
    QString cfg_file_path;

    // The programming command list of the last sheet, in print order.
    QStringList printed_commands;
    // Folders of HTML sheets written during this run.
    QStringList sheet_folders_written;

    bool via_keyboard() const { return link_via_keyboard == 1; }
};

// The state the program starts in: the link defaults, nothing loaded, the
// keyboard notice to be shown. The command-line flags are left as they are.
void start_up(AppState& state);

// Copies cells 0..cfg_size-1, empty cells included.
void copy_image(const ConfigImage& source, ConfigImage& target, int cfg_size);
// Would unsaved changes be lost? Only the cells in use count.
bool changed_since_file(const AppState& state);
// Always false while no serial port is chosen.
bool changed_since_base(const AppState& state);

}  // namespace quayline
