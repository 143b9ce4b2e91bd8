#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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

// How the base is reached. Configuration files hold it as this number; a
// file may carry another, which reads as the serial line and is kept as it
// was, so that the file saved again says the same.
enum class LinkKind : std::int16_t { Serial = 0, Keyboard = 1 };

// What happened to the program state, as those who show it hear of it.
enum class StateChange {
    LoadedFromFile,
    LoadedFromBase,
    BaseExchangeFailed,
    BaseDefaultsRestored,
    SavedToFile,
    SavedToBase,
    Edited,
};

// Ends a listener's hearing when it goes.
class StateSubscription {
public:
    StateSubscription() = default;
    ~StateSubscription();
    StateSubscription(StateSubscription&& other) noexcept;
    StateSubscription& operator=(StateSubscription&& other) noexcept;

private:
    friend class StateListeners;
    using Listener = std::function<void(StateChange)>;
    using Entries = std::vector<std::pair<int, Listener>>;
    StateSubscription(std::weak_ptr<Entries> entries, int id)
        : entries_(std::move(entries)), id_(id) {}
    void end();

    std::weak_ptr<Entries> entries_;
    int id_ = 0;
};

// Those who hear of every change of one state: the windows that show it. A
// copy of the state starts with none, so that a test's or a dialog's copy
// never calls the windows of the original.
class StateListeners {
public:
    StateListeners() = default;
    StateListeners(const StateListeners&) {}
    StateListeners& operator=(const StateListeners&) { return *this; }

    // Hears every change until the subscription ends.
    [[nodiscard]] StateSubscription subscribe(std::function<void(StateChange)> listener);
    void notify(StateChange change) const;

private:
    std::shared_ptr<StateSubscription::Entries> entries_ =
        std::make_shared<StateSubscription::Entries>();
    int last_id_ = 0;
};

// The program-wide state. One instance is owned by main and handed to the
// windows; a test builds a fresh one.
struct AppState {
    ConfigImage cfg_image;
    ConfigImage cfg_base_copy;
    ConfigImage cfg_file_copy;
    int cfg_size = 0;  // cells 0..cfg_size-1 are in use

    LinkSettings link_settings;
    LinkKind link_kind = LinkKind::Serial;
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

    bool via_keyboard() const { return link_kind == LinkKind::Keyboard; }

    // The changes of the configuration by name; each tells the listeners.
    //
    // A file's cells are in the image and both copies (apply_cfg_contents):
    // the configuration is that file's now, its terminal not yet known.
    void loaded_from_file(const QString& path);
    // The base answered a load whole with `cell_count` cells, already in the
    // image and its base copy: they are the configuration now, from no file.
    // With none only cfg_size changes.
    void loaded_from_base(int cell_count);
    // The cells a failed exchange brought before it broke off are in the image
    // and its base copy; nothing else changed.
    void base_exchange_failed();
    // The base's defaults are in the image and its base copy; a whole memory
    // puts every cell in use.
    void base_defaults_restored(bool whole_memory);
    // The cells in use were written to `path`.
    void saved_to_file(const QString& path);
    // The base took cells 0..cells_sent-1, stored or not: its copy holds them.
    void saved_to_base(int cells_sent);
    // A window changed the image: its edits confirmed, or undone by Cancel.
    void edited();

    StateListeners listeners;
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
