#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "core/app_state.h"
#include "link/link_port.h"
#include "core/progress_reporter.h"
#include "link/link_wait.h"
#include "link/port_names.h"
#include "platform/prompt.h"

namespace quayline {

// The intervals of an exchange, in milliseconds. Tests shorten them.
struct LinkTimings {
    int break_ms = 220;         // line break before every command
    int answer_ms = 5000;       // first answer, and each pair of a stream
    int echo_ms = 3000;         // echo of one save record
    int load_end_ms = 125;      // full gauge shown after a load
    int save_end_ms = 500;      // ... after a save
    int defaults_end_ms = 250;  // ... after a return to defaults
};

// The keyboard link's operations, in the order the keyboard window numbers them.
enum class KeyboardOperation { Load = 0, Save = 1, Defaults = 2, Version = 3, Reset = 4 };

// How a serial save ended.
enum class SaveOutcome { Saved, PortFailed, Failed };

// What an exchange needs from the program around it.
struct LinkEnvironment {
    DeviceResolver devices = &port_device_name;
    std::function<void(bool)> busy_pointer;           // hourglass on/off
    std::function<void(const QString&)> set_caption;  // main window caption
    // Runs a keyboard-link operation; true when it completed. Empty while the
    // program has no keyboard link.
    std::function<bool(KeyboardOperation)> keyboard;
    LinkTimings timings;
};

// The conversation with the base over the serial line. One exchange at a
// time, on the calling thread; waits run the event loop. The port is open
// only inside an exchange and closed on every way out.
class BaseLink {
public:
    BaseLink(AppState& state, Prompt& prompt, SerialPort& port, LinkEnvironment env = {});

    SerialPort& port() { return port_; }
    const LinkEnvironment& environment() const { return env_; }
    LinkEnvironment& environment() { return env_; }

    // Panels that show the progress of loads and saves (the main window's,
    // the communications dialog's while it is open).
    void add_progress(ProgressReporter* panel);
    void remove_progress(ProgressReporter* panel);

    bool check_link_port();
    // The check the dialogs run before an exchange: the keyboard link uses no
    // serial port, so it is not held up by one that cannot be opened.
    bool check_before_exchange() { return state_.via_keyboard() || check_link_port(); }

    // Offers to save a changed configuration to a file, reads the base, and
    // on success makes the received image the loaded configuration.
    void load_from_base();
    // The serial part of a load: true when the base sent a whole stream.
    bool receive_image();
    // Writes cells 0..cfg_size-1 into the base. A port that cannot be opened
    // ends it silently: the caller decides what that means.
    SaveOutcome save_to_base();
    // The base returns to its defaults; the received cells go into the image
    // (cfg_size stays). True when the whole answer arrived; `cells` gets how
    // many cells the base sent.
    bool restore_base_defaults(ProgressReporter* panel, int* cells = nullptr);
    // Fills base_version_text; true when the answer arrived.
    bool read_base_version();
    // The keyboard link's reset; the serial line has none.
    void reset_base_by_keyboard() { keyboard_operation(KeyboardOperation::Reset); }

private:
    QString common_opening(const QByteArray& command, const QString& missing_text);
    QString sync_to_stx(const QString& missing_text);
    QString receive_cells(const std::vector<ProgressReporter*>& panels, int& count);
    QString read_until_etx(QString* text);
    void flush_input();
    void line_break();
    bool read_char(char& c);
    int read_pair();
    void send(const QByteArray& bytes);

    bool open_for_exchange();
    void finish(const std::vector<ProgressReporter*>& panels, int end_ms);
    bool fail(const QString& text, const std::vector<ProgressReporter*>& panels);
    bool keyboard_operation(KeyboardOperation op);
    void busy(bool on);
    static void show(const std::vector<ProgressReporter*>& panels, const QString& caption);
    static void progress(const std::vector<ProgressReporter*>& panels, int n);

    AppState& state_;
    Prompt& prompt_;
    SerialPort& port_;
    LinkEnvironment env_;
    std::vector<ProgressReporter*> panels_;
    Deadline deadline_;
};

// Message texts of failed exchanges.
inline const QString kNotConnected = QStringLiteral("Base not connected or bad parameters");
inline const QString kUndefined = QStringLiteral("Undefined: Please check parameters");
inline const QString kTryAgain = QStringLiteral("Comunication error, Try again");
inline const QString kCommErrorTitle = QStringLiteral("Comunication error");

}  // namespace quayline
