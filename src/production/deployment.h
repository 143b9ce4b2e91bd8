#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "base/result.h"
#include "core/config_image.h"
#include "core/line_settings.h"
#include "link/serial_connection.h"
#include "link/serial_port.h"

class QMutex;
class QThread;

namespace quayline {

// What a production run writes into every base.
struct DeployPlan {
    QString file_name;  // as the user named it, for the log
    ConfigImage image;
    int cfg_size = 0;
    LineSettings line;
    QStringList devices;  // in the order the user gave them
};

// How one base fared.
struct BaseOutcome {
    QString device;
    QString port_name;  // "COM2" when the device is what COM2 stands for here
    bool verified = false;
    QString reason;  // why it failed, on one line
    double seconds = 0;
    int cells = 0;  // cells the save sent
    QString firmware;
    QString serial_number;  // the ten digits the cells hold
    QDateTime finished_at;
};

// The intervals of one base's exchanges; tests shorten them.
struct DeployTimings {
    SerialTimings serial;
    int after_save_ms = 500;  // the full gauge a save ends with
    int after_load_ms = 125;  // and a load
};

// "COMn" when `device` is what port n stands for in this program, else empty.
QString port_name_for(const QString& device);

// A device named twice in `devices` (the same text, or the same file behind
// links), as named the second time; empty when each is named once.
QString device_named_twice(const QStringList& devices);

// "verified 97 cells in 1.9 s", or "FAILED: " and the reason.
QString outcome_text(const BaseOutcome& outcome);

// Whether the cells read back hold what a save of `image` sent: cells
// 0..count-1, whole. The reason says where they differ.
Status compare_read_back(const ConfigImage& image, int count,
                         const std::vector<std::uint8_t>& read_back);

// What a save of cells 0..cfg_size-1 sends and a read-back must return; the
// save's own refusals (none to send, too many for the serial line) first.
Result<int> cells_to_deploy(const ConfigImage& image, int cfg_size);

// Writes the plan into the base on `device` as a save does, reads it back as
// a load does and compares the cells, then reads the firmware version. Runs
// on the calling thread, waiting in its event loop. `progress` hears 0..100.
BaseOutcome program_base(SerialPort& port, const QString& device, const DeployPlan& plan,
                         const DeployTimings& timings, const std::function<void(int)>& progress);

// Programs every base of a plan at once, one thread each, so that a slow or
// failing base delays none of the others. Signals arrive on the thread that
// made the deployment.
class Deployment : public QObject {
    Q_OBJECT
public:
    using PortMaker = std::function<std::unique_ptr<SerialPort>()>;

    Deployment(DeployPlan plan, PortMaker make_port, DeployTimings timings = {},
               QObject* parent = nullptr);
    // Waits for bases still being programmed.
    ~Deployment() override;

    void start();
    bool running() const { return started_ && finished_count_ < count(); }
    int count() const { return static_cast<int>(plan_.devices.size()); }
    const DeployPlan& plan() const { return plan_; }
    // Filled once base_finished(base) arrived.
    const BaseOutcome& outcome(int base) const { return outcomes_[static_cast<std::size_t>(base)]; }
    bool all_verified() const;

signals:
    void progress(int base, int percent);
    void base_finished(int base);
    void finished();

private:
    // Starts the bases still waiting for as long as the system gives each
    // its worker; the rest wait for a running base to end. A base that
    // cannot start while none runs has failed.
    void start_waiting_bases();
    // Empty when base `base`'s worker runs, else why it could not start.
    QString start_worker(int base);
    void finish_base(int base, const BaseOutcome& outcome);

    DeployPlan plan_;
    PortMaker make_port_;
    DeployTimings timings_;
    std::vector<BaseOutcome> outcomes_;
    std::vector<std::unique_ptr<QThread>> threads_;
    // Held while a worker starts or a port opens: both take descriptors,
    // and a worker is started only when enough of them are free.
    std::shared_ptr<QMutex> descriptors_gate_;
    bool started_ = false;
    int next_base_ = 0;
    int running_count_ = 0;
    int finished_count_ = 0;
};

// Waits, running the event loop, until `deployment` has finished.
void wait_until_finished(Deployment& deployment);

}  // namespace quayline
