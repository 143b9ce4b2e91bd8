#include "link/keyboard_transmission.h"

#include <QCoreApplication>

#include "link/link_wait.h"

namespace quayline {

namespace {

void yield() { QCoreApplication::processEvents(); }

// Puts the user's lock states back when the transmission ends, however it
// ends.
class SavedLocks {
public:
    SavedLocks(KeyboardLocks& locks, const LockStates& saved) : locks_(locks), saved_(saved) {}
    ~SavedLocks() {
        try {
            locks_.write(saved_);
        } catch (...) {
            // Nothing more can be done for the lights while unwinding.
        }
    }
    SavedLocks(const SavedLocks&) = delete;
    SavedLocks& operator=(const SavedLocks&) = delete;

private:
    KeyboardLocks& locks_;
    LockStates saved_;
};

bool send_byte(KeyboardLocks& locks, std::uint8_t byte) {
    for (const LockStates& w : lock_writes_of(byte).writes)
        if (!locks.write(w)) return false;
    return true;
}

QString percent(qsizetype position, qsizetype length) {
    return QString::number(100 * position / length) + QStringLiteral(" %");
}

}  // namespace

ByteWrites lock_writes_of(std::uint8_t byte) {
    ByteWrites out;
    for (int i = 0; i < 4; ++i) {
        const int bits = byte >> (2 * i);
        out.writes[i] = LockStates{i % 2 == 1, (bits & 2) != 0, (bits & 1) != 0};
    }
    return out;
}

bool send_by_lock_keys(KeyboardLocks& locks, const QByteArray& text, SendMode mode,
                       KeyboardPanel& panel, const KeyboardTimings& timings) {
    const bool data = mode == SendMode::Data;
    if (data) {
        panel.set_gauge_range(1, static_cast<int>(text.size()));
        panel.set_gauge_value(1);
        panel.show_gauge(true);
        panel.set_label(QStringLiteral("0 %"));
        panel.show_label(true);
    }
    yield();

    const std::optional<LockStates> saved = locks.read();
    if (!saved) return false;
    SavedLocks restore(locks, *saved);

    // A write that changes nothing never reaches the line: with Caps Lock off,
    // the first write (Caps Lock off) would be lost. Caps Lock goes on first,
    // and the pause tells the base that this change starts no byte.
    if (!saved->caps) {
        if (!locks.write(LockStates{true, saved->num, saved->scroll})) return false;
        pause_ms(timings.lead_in_ms);
    }

    Deadline step;
    std::uint8_t check = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        step.arm(timings.step_ms);
        yield();
        if (!send_byte(locks, b)) return false;
        if (data) {
            panel.set_gauge_value(static_cast<int>(i + 1));
            panel.set_label(percent(i + 1, text.size()));
        }
        yield();
        if (step.passed()) return false;
        check ^= b;
    }
    if (data) {
        step.arm(timings.step_ms);
        if (!send_byte(locks, check)) return false;
    }
    return !step.passed();
}

std::int32_t hex_value(const QString& text) {
    const QString upper = text.toUpper();
    std::uint32_t value = 0;
    int p = 0;
    for (qsizetype i = upper.size() - 1; i >= 0; --i, ++p) {
        const char16_t c = upper[i].unicode();
        int digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        // 16 to the power 8 and above is a multiple of 2 to the 32.
        if (p < 8) value += static_cast<std::uint32_t>(digit) << (4 * p);
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::uint8_t> LockLineDecoder::change(const LockStates& before,
                                                    const LockStates& after, qint64 ms) {
    if (before.caps == after.caps) return std::nullopt;
    if (count_ > 0 && ms - last_ms_ > kDropAfterMs) {
        count_ = 0;
        value_ = 0;
    }
    last_ms_ = ms;
    value_ |= ((after.scroll ? 1 : 0) | (after.num ? 2 : 0)) << (2 * count_);
    if (++count_ < 4) return std::nullopt;
    const auto byte = static_cast<std::uint8_t>(value_);
    count_ = 0;
    value_ = 0;
    return byte;
}

}  // namespace quayline
