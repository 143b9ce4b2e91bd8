/*
 * Carries out load, save, return to defaults and version reading with the base over the serial
 * port, or hands the operation to env_.keyboard when state_ chooses the keyboard. A serial
 * exchange opens the port, sends a command after a line break, waits for the STX pair and then
 * reads pairs or sends records. The step helpers return an error text, empty on success, and leave
 * the port open; the operation then closes it through finish, fail or, for the version, its own
 * last lines. The steps share port_ and deadline_, so two exchanges must not overlap.
 */
#include "link/base_link.h"

#include <algorithm>

#include "core/file_commands.h"
#include "link/nibble.h"

namespace quayline {

namespace {

const QByteArray kLoadCommand = QByteArrayLiteral("QRBLO");
const QByteArray kSaveCommand = QByteArrayLiteral("QRBSA");
const QByteArray kDefaultsCommand = QByteArrayLiteral("QRBDE");
const QByteArray kVersionCommand = QByteArrayLiteral("QRBVE");

// Integer division rounds down: 128 gives 12800 / 255 = 50 %. A full load counts to 256, and 25600
// / 255 still gives 100 %.
QString percent_label(int n) { return QString::number(n * 100 / 255) + QStringLiteral(" %"); }

}  // namespace

BaseLink::BaseLink(AppState& state, Prompt& prompt, SerialPort& port, LinkEnvironment env)
    : state_(state), prompt_(prompt), port_(port), env_(std::move(env)) {}

void BaseLink::add_progress(ProgressReporter* panel) {
    // A panel added twice is kept once, so a single remove_progress is enough.
    if (std::find(panels_.begin(), panels_.end(), panel) == panels_.end()) panels_.push_back(panel);
}

void BaseLink::remove_progress(ProgressReporter* panel) {
    panels_.erase(std::remove(panels_.begin(), panels_.end(), panel), panels_.end());
}

bool BaseLink::check_link_port() {
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no arguments.
    return quayline::check_link_port(port_, state_.link_settings, env_.devices, prompt_);
}

void BaseLink::busy(bool on) {
    if (env_.busy_pointer) env_.busy_pointer(on);
}

void BaseLink::show(const std::vector<ProgressReporter*>& panels, const QString& caption) {
    for (auto* p : panels) {
        p->set_progress(0, QStringLiteral("0 %"));
        p->show_progress(caption);
    }
}

void BaseLink::progress(const std::vector<ProgressReporter*>& panels, int n) {
    for (auto* p : panels) p->set_progress(n, percent_label(n));
}

// --- line primitives -------------------------------------------------------

void BaseLink::send(const QByteArray& bytes) { port_.write(bytes); }

void BaseLink::flush_input() {
    while (port_.bytes_waiting() > 0) port_.read(port_.bytes_waiting());
}

void BaseLink::line_break() {
    // A line that cannot hold a break (a pseudo-terminal) still gets the
    // pause, so the base sees the same timing.
    port_.set_break(true);
    pause_ms(env_.timings.break_ms);
    port_.set_break(false);
}

// One character, waiting for it until the armed deadline.
bool BaseLink::read_char(char& c) {
    if (!wait_for_bytes(port_, 1, deadline_)) return false;
    const QByteArray one = port_.read(1);
    if (one.isEmpty()) return false;
    c = one.at(0);
    return true;
}

// Two characters known to be waiting, decoded.
int BaseLink::read_pair() {
    // A short read gives -1, which cannot match an address in save_to_base and so counts as a bad
    // echo there.
    const QByteArray two = port_.read(2);
    return two.size() == 2 ? nibble::decode(two[0], two[1]) : -1;
}

// On success the hourglass stays on and the port open, and the operation must undo both on each
// way out. On failure the user is told nothing here.
bool BaseLink::open_for_exchange() {
    busy(true);
    if (open_link_port(port_, state_.link_settings, env_.devices) == PortOpenError::None)
        return true;
    busy(false);
    return false;
}

// --- the exchange steps ----------------------------------------------------

QString BaseLink::common_opening(const QByteArray& command, const QString& missing_text) {
    // The flush comes before the command, so that characters left from earlier are not taken for
    // its answer. The deadline is armed before sending, so the time spent writing counts against
    // answer_ms.
    flush_input();
    line_break();
    deadline_.arm(env_.timings.answer_ms);
    send(command);
    if (!wait_for_bytes(port_, 1, deadline_)) return kNotConnected;
    return sync_to_stx(missing_text);
}

// Drops pairs until one decodes to STX, with a fresh answer_ms for each. If no two characters
// come, the result is kNotConnected; missing_text is for a pair that stays incomplete after DC1 or
// DC3 was skipped. With 5000 ms, two characters that arrive after 3000 ms leave 2000 ms for the
// one that replaces a skipped DC1.
QString BaseLink::sync_to_stx(const QString& missing_text) {
    for (;;) {
        deadline_.arm(env_.timings.answer_ms);
        if (!wait_for_bytes(port_, 2, deadline_)) return kNotConnected;
        // A character that follows skipped DC1/DC3 may still be on its way:
        // it gets what is left of the same deadline.
        char first = 0;
        do {
            if (!read_char(first)) return missing_text;
        } while (first == nibble::kDc1 || first == nibble::kDc3);
        char second = 0;
        if (!read_char(second)) return missing_text;
        if (nibble::decode(first, second) == nibble::kStx) return {};
    }
}

// Stores each cell in the image and in the base copy as it arrives, so a stream that breaks off
// leaves its first cells in both. cfg_size is not touched; the caller gets the number in `count`.
QString BaseLink::receive_cells(const std::vector<ProgressReporter*>& panels, int& count) {
    count = 0;
    for (;;) {
        deadline_.arm(env_.timings.answer_ms);
        if (!wait_for_bytes(port_, 2, deadline_)) return kNotConnected;
        const QByteArray two = port_.read(2);
        // The end is tested before the limit, so a stream of exactly 256 cells ends well and a
        // 257th cell fails. The test looks at the raw first character, not at the decoded value.
        if (nibble::is_stream_end(two[0])) return {};
        // The image has 256 cells: a longer stream is not this base's memory.
        if (count >= kImageCells) return kNotConnected;
        const int byte = nibble::decode(two[0], two[1]);
        state_.cfg_image.set(count, byte);
        state_.cfg_base_copy.set(count, byte);
        ++count;
        progress(panels, count);
    }
}

// Each pair decodes to one character of the answer; the ETX itself is not appended. With a null
// `text` the answer is read and dropped.
QString BaseLink::read_until_etx(QString* text) {
    for (;;) {
        deadline_.arm(env_.timings.answer_ms);
        if (!wait_for_bytes(port_, 2, deadline_)) return kNotConnected;
        const int byte = read_pair();
        if (byte == nibble::kEtx) return {};
        if (text) text->append(QChar(byte));
    }
}

void BaseLink::finish(const std::vector<ProgressReporter*>& panels, int end_ms) {
    prompt_.beep();
    // A short image leaves the gauge part way, 100 cells at 39 %, so it is filled here and the
    // pause keeps it in view before the panels hide.
    for (auto* p : panels) p->set_progress(255, QStringLiteral("100 %"));
    pause_ms(end_ms);
    for (auto* p : panels) p->hide_progress();
    port_.close();
    busy(false);
}

// The port is closed, the hourglass off and the panels hidden before the message appears. The
// result is always false, so an operation can return it directly; callers pass an empty list while
// no panel is shown yet.
bool BaseLink::fail(const QString& text, const std::vector<ProgressReporter*>& panels) {
    port_.close();
    prompt_.beep();
    busy(false);
    for (auto* p : panels) p->hide_progress();
    prompt_.tell(kCommErrorTitle, text, PromptIcon::Question);
    return false;
}

// Without a keyboard handler the user is told so, and the false result makes the operation count
// as failed.
bool BaseLink::keyboard_operation(KeyboardOperation op) {
    if (env_.keyboard) return env_.keyboard(op);
    prompt_.beep();
    prompt_.tell(QStringLiteral("Keyboard Transmission"),
                 QStringLiteral("The keyboard link is not available yet."),
                 PromptIcon::Information);
    return false;
}

// --- operations ------------------------------------------------------------

void BaseLink::load_from_base() {
    // Either answer to the question leads on to the load.
    if (changed_since_file(state_)) {
        prompt_.beep();
        if (prompt_.ask_yes_no(QStringLiteral("Load configuration"),
                               QStringLiteral("The actual configuration has changed\r\n"
                                              "Save current configuration to file?")))
            save_as_cfg_file(state_, prompt_, kBaseCfgFilter);
    }
    const bool received =
        state_.via_keyboard() ? keyboard_operation(KeyboardOperation::Load) : receive_image();
    // A stream that ends at once is received with cfg_size 0. It stops here too, so the caption,
    // the file copy and cfg_loaded stay as they were.
    if (!received || state_.cfg_size == 0) return;
    copy_image(state_.cfg_image, state_.cfg_base_copy, state_.cfg_size);
    copy_image(state_.cfg_image, state_.cfg_file_copy, state_.cfg_size);
    if (env_.set_caption) env_.set_caption(QStringLiteral("Base Station Configuration"));
    state_.cfg_loaded = true;
    state_.terminal_name.clear();
}

bool BaseLink::receive_image() {
    if (!open_for_exchange()) return false;
    // A copy, so panels added or removed while the waits run events do not change whom this
    // exchange addresses. A panel in it must live until finish or fail has hidden it.
    const std::vector<ProgressReporter*> panels = panels_;
    if (const QString error = common_opening(kLoadCommand, kUndefined); !error.isEmpty())
        return fail(error, {});
    show(panels, QStringLiteral("Loading..."));
    int n = 0;
    if (const QString error = receive_cells(panels, n); !error.isEmpty())
        return fail(error, panels);
    // Set only after the whole stream has come; a failed load keeps the old size.
    state_.cfg_size = n;
    finish(panels, env_.timings.load_end_ms);
    return true;
}

SaveOutcome BaseLink::save_to_base() {
    if (state_.via_keyboard())
        return keyboard_operation(KeyboardOperation::Save) ? SaveOutcome::Saved
                                                           : SaveOutcome::Failed;
    if (!open_for_exchange()) return SaveOutcome::PortFailed;
    const std::vector<ProgressReporter*> panels = panels_;
    if (const QString error = common_opening(kSaveCommand, kNotConnected); !error.isEmpty()) {
        fail(error, {});
        return SaveOutcome::Failed;
    }
    show(panels, QStringLiteral("Storing..."));
    // One record is an address pair and a value pair, and the next goes out only when the base has
    // echoed both. For cell 5 holding 18 the four characters that come back must decode to 5 and
    // 18.
    for (int i = 0; i < state_.cfg_size; ++i) {
        const int v = state_.cfg_image.value(i);
        send(nibble::pair(i) + nibble::pair(v));
        // The base copy follows what was sent, before the echo confirms it.
        state_.cfg_base_copy.set(i, v);
        progress(panels, i);
        deadline_.arm(env_.timings.echo_ms);
        if (!wait_for_bytes(port_, 4, deadline_)) {
            fail(kTryAgain, panels);
            return SaveOutcome::Failed;
        }
        const int address = read_pair();
        const int value = read_pair();
        if (address != i || value != v) {
            // A wrong echo sends the abort marker before the port closes; a missing echo sends
            // nothing more.
            send(nibble::pair(nibble::kAbortMarker));
            fail(kTryAgain, panels);
            return SaveOutcome::Failed;
        }
    }
    // Reached only when every record was echoed correctly. With cfg_size 0 it directly follows the
    // opening.
    send(nibble::pair(nibble::kEndMarker));
    finish(panels, env_.timings.save_end_ms);
    return SaveOutcome::Saved;
}

bool BaseLink::restore_base_defaults(ProgressReporter* panel, int* cells) {
    if (state_.via_keyboard()) return keyboard_operation(KeyboardOperation::Defaults);
    if (!open_for_exchange()) return false;
    // Only the caller's panel shows this reading, not those in panels_; a null one means no gauge.
    std::vector<ProgressReporter*> panels;
    if (panel) panels.push_back(panel);
    if (QString error = common_opening(kDefaultsCommand, kNotConnected); !error.isEmpty())
        return fail(error, {});
    // The answer's content is not used; each pair gets the usual deadline.
    if (QString error = read_until_etx(nullptr); !error.isEmpty()) return fail(error, {});

    prompt_.beep();
    // The hourglass is off while the user reads the message, but the port stays open for the
    // second half.
    busy(false);
    prompt_.tell(QStringLiteral("Return to Default"),
                 QStringLiteral("Base Station is loading its Default settings\r\r"
                                "Please wait until it restarts before continue"),
                 PromptIcon::Information);
    busy(true);

    // The same steps as common_opening, now with the load command. The flush also drops what came
    // in while the message was shown.
    flush_input();
    line_break();
    deadline_.arm(env_.timings.answer_ms);
    send(kLoadCommand);
    if (!wait_for_bytes(port_, 1, deadline_)) return fail(kNotConnected, {});
    if (QString error = sync_to_stx(kNotConnected); !error.isEmpty()) return fail(error, {});
    show(panels, QStringLiteral("Loading..."));
    int n = 0;
    if (QString error = receive_cells(panels, n); !error.isEmpty()) return fail(error, panels);
    state_.terminal_name.clear();
    // Written only after a whole serial answer; failures and the keyboard path leave it as the
    // caller set it.
    if (cells) *cells = n;
    finish(panels, env_.timings.defaults_end_ms);
    return true;
}

bool BaseLink::read_base_version() {
    // Cleared first, so a failed reading leaves an empty text and not the previous version.
    state_.base_version_text.clear();
    if (state_.via_keyboard()) return keyboard_operation(KeyboardOperation::Version);
    if (!open_for_exchange()) return false;
    if (QString error = common_opening(kVersionCommand, kNotConnected); !error.isEmpty())
        return fail(error, {});
    QString text;
    if (QString error = read_until_etx(&text); !error.isEmpty()) return fail(error, {});
    state_.base_version_text = text;
    prompt_.beep();
    port_.close();
    busy(false);
    return true;
}

}  // namespace quayline
