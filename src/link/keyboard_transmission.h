#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>

#include "platform/keyboard_locks.h"

namespace quayline {

// The intervals of the keyboard link, in milliseconds. Tests shorten them.
struct KeyboardTimings {
    int step_ms = 3000;      // each byte of a transmission
    int lead_in_ms = 300;    // after turning Caps Lock on ahead of a transmission
    int ack_ms = 3000;       // "06" after a command, the answer to a data block
    int silence_ms = 5000;   // between two characters of a configuration
    int stored_ms = 15000;   // the base storing a save
    int restart_ms = 20000;  // the base restarting with its defaults
    int version_ms = 10000;  // the version line
};

// The keyboard window's gauge `gauge`, its label `percent_label` and
// its answer box `answer_box`, as the transmission and the operations drive
// them.
class KeyboardPanel {
public:
    virtual ~KeyboardPanel() = default;
    virtual void set_gauge_range(int minimum, int maximum) = 0;
    virtual void set_gauge_value(int value) = 0;
    virtual void show_gauge(bool shown) = 0;
    virtual void set_label(const QString& text) = 0;
    virtual void show_label(bool shown) = 0;
    // Gives the answer box the keyboard focus: the base's typing goes there.
    virtual void focus_answer() = 0;
};

enum class SendMode {
    Command,  // no progress, no check byte
    Data,     // progress on the gauge, the XOR of the bytes appended
};

// Sends `text` by changing the lock states: four writes a byte, Caps Lock
// off/on/off/on as the clock, Scroll Lock and Num Lock carrying two bits a
// write, lowest first. True when the whole text went out; false when a step
// took longer than its deadline or the system refused a write. The lock
// states the user had are written back on every way out.
bool send_by_lock_keys(KeyboardLocks& locks, const QByteArray& text, SendMode mode,
                       KeyboardPanel& panel, const KeyboardTimings& timings = {});

// The four writes that carry one byte.
struct ByteWrites {
    LockStates writes[4];
};
ByteWrites lock_writes_of(std::uint8_t byte);

// The text read as hexadecimal digits, the last one the lowest; any other
// character counts as a digit of value 0. Digits above the eighth from the
// right fall outside 32 bits and add nothing.
std::int32_t hex_value(const QString& text);

// How a base in the keyboard line reads the PC: every change of Caps Lock is
// one write, at which it reads Num Lock and Scroll Lock; four writes make a
// byte. A pause longer than kDropAfterMs between two Caps Lock changes drops
// an unfinished byte, which is how the lock states written back after a
// transmission are told from data.
class LockLineDecoder {
public:
    static constexpr qint64 kDropAfterMs = 250;

    // A change of the lock states at `ms` (any clock); the byte it completes.
    std::optional<std::uint8_t> change(const LockStates& before, const LockStates& after,
                                       qint64 ms);
    int pending_writes() const { return count_; }

private:
    int count_ = 0;
    int value_ = 0;
    qint64 last_ms_ = 0;
};

}  // namespace quayline
