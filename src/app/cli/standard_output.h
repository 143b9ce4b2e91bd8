#pragma once

#include <QIODevice>
#include <QString>

namespace quayline::cli {

// The tool's standard output as a device that remembers why a write failed
// (a full disk, a closed descriptor), so that a run whose output was lost
// says so and fails, as the system's own tools do.
class StandardOutput : public QIODevice {
public:
    StandardOutput();

    // The system's reason for the first write that failed; empty while none has.
    const QString& write_failure() const { return failure_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    QString failure_;
    bool closed_at_start_ = false;
};

// Gives every standard descriptor that is closed a device, so that no
// file the tool opens takes its number and receives what was meant for the
// screen. Whether the standard output was closed, which its first write then
// reports. Called before anything is opened. On Windows it also sets the
// standard streams to pass bytes unchanged and a console to show UTF-8.
bool keep_standard_descriptors();

}  // namespace quayline::cli
