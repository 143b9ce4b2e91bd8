#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <vector>

#include "link/serial_port.h"
#include "simulators/base_simulator.h"

namespace quayline::test {

// A serial port wired to an in-process base. What the PC writes is recorded
// and handed to the responder (the simulated base unless a test scripts its
// own); the answer arrives through the event loop, as from a real line.
class FakeBasePort : public SerialPort {
public:
    using Responder = std::function<QByteArray(const QByteArray&)>;

    explicit FakeBasePort(BaseSimulator& base) : base_(base) {
        responder = [this](const QByteArray& bytes) { return base_.receive(bytes); };
    }

    PortOpenError open(const QString& device, const LineSettings& line) override {
        opened_device = device;
        opened_settings = line;
        if (open_error != PortOpenError::None) return open_error;
        ++opens;
        open_ = true;
        return PortOpenError::None;
    }
    bool is_open() const override { return open_; }
    void close() override { open_ = false; }
    bool set_break(bool on) override {
        if (on) {
            breaks.push_back(static_cast<int>(sent.size()));
            base_.line_break();
            break_clock_.start();
        } else {
            break_ms = static_cast<int>(break_clock_.elapsed());
        }
        return true;
    }
    qint64 bytes_waiting() const override { return inbox_.size(); }
    QByteArray read(qint64 max) override {
        const QByteArray out = inbox_.left(max);
        inbox_.remove(0, out.size());
        bytes_read += out.size();
        return out;
    }
    bool write(const QByteArray& bytes) override {
        sent += bytes;
        deliver(responder(bytes));
        return true;
    }

    // Bytes that reach the PC at the next turn of the event loop.
    void deliver(const QByteArray& bytes) {
        if (bytes.isEmpty()) return;
        QTimer::singleShot(0, this, [this, bytes] {
            if (!open_) return;  // a closed port hears nothing
            inbox_ += bytes;
            emit data_arrived();
        });
    }
    // The line hangs up at the next turn of the event loop, after what was
    // delivered before.
    void hang_up() {
        QTimer::singleShot(0, this, [this] {
            if (open_) emit failed();
        });
    }
    // Bytes already waiting when an exchange starts.
    void preload(const QByteArray& bytes) { inbox_ += bytes; }

    Responder responder;
    QByteArray sent;          // every byte the PC wrote
    qint64 bytes_read = 0;    // every byte the PC took from the line
    std::vector<int> breaks;  // offsets in `sent` where a break began
    int break_ms = -1;        // length of the last break
    PortOpenError open_error = PortOpenError::None;
    int opens = 0;
    QString opened_device;
    LineSettings opened_settings;

private:
    BaseSimulator& base_;
    QByteArray inbox_;
    bool open_ = false;
    QElapsedTimer break_clock_;
};

}  // namespace quayline::test
