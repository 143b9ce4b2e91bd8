#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <vector>

#include "link/keyboard_transmission.h"
#include "platform/simulated_keyboard_locks.h"
#include "simulators/keyboard_base_simulator.h"

namespace quayline::test {

// A keyboard line in the process: the simulated locks' writes are read as a
// base reads them, and the base's typing arrives through the event loop.
class KeyboardLine {
public:
    using Rewrite = std::function<std::vector<Typing>(std::uint8_t, std::vector<Typing>)>;

    KeyboardLine(SimulatedKeyboardLocks& locks, KeyboardBaseSimulator& base,
                 std::function<void(const QString&)> type)
        : type_(std::move(type)) {
        clock_.start();
        locks.on_write = [this, &base](const LockStates& before, const LockStates& after) {
            const auto byte = decoder_.change(before, after, clock_.elapsed());
            if (!byte) return;
            bytes.push_back(*byte);
            auto typing = base.receive(*byte);
            if (rewrite) typing = rewrite(*byte, std::move(typing));
            for (const Typing& t : typing)
                QTimer::singleShot(t.delay_ms, [this, text = t.text] { type_(text); });
        };
    }

    std::vector<std::uint8_t> bytes;  // every byte the base decoded
    Rewrite rewrite;                  // changes what the base types

private:
    std::function<void(const QString&)> type_;
    LockLineDecoder decoder_;
    QElapsedTimer clock_;
};

// The window's gauge and label, remembered.
class RecordingPanel : public KeyboardPanel {
public:
    void set_gauge_range(int minimum, int maximum) override {
        gauge_min = minimum;
        gauge_max = maximum;
    }
    void set_gauge_value(int value) override { gauge = value; }
    void show_gauge(bool shown) override { gauge_shown = shown; }
    void set_label(const QString& text) override { labels.push_back(text); }
    void show_label(bool shown) override { label_shown = shown; }
    void focus_answer() override { ++focused; }

    int gauge_min = -1, gauge_max = -1, gauge = -1, focused = 0;
    bool gauge_shown = false, label_shown = false;
    std::vector<QString> labels;
};

}  // namespace quayline::test
