#include "production/deployment.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include "core/app_state.h"
#include "core/memory_map.h"
#include "core/param_table.h"
#include "link/link_port.h"
#include "link/link_wait.h"
#include "link/nibble.h"
#include "link/port_names.h"
#include "platform/append_file.h"

namespace quayline {

namespace {

// Reports a share of the whole job for each cell that crosses the line.
class ShareObserver : public TransferObserver {
public:
    ShareObserver(std::function<void(int)> progress, int from, int to, int cells)
        : progress_(std::move(progress)), from_(from), to_(to), cells_(cells > 0 ? cells : 1) {}
    void transfer_started() override {}
    void cell_transferred(int address) override {
        const int done = std::min(address + 1, cells_);
        if (progress_) progress_(from_ + (to_ - from_) * done / cells_);
    }
    void transfer_finished() override {}

private:
    std::function<void(int)> progress_;
    int from_;
    int to_;
    int cells_;
};

// A reason as one line: the messages break theirs for a box.
QString one_line(QString reason) {
    reason.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    reason.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return reason;
}

QString serial_number_of(const std::vector<std::uint8_t>& cells, const ConfigImage& image) {
    QString digits;
    for (int i = 0; i < cells::kSerialNumberCells; ++i) {
        const auto address = static_cast<std::size_t>(cells::kSerialNumberFirst + i);
        digits +=
            hex2(address < cells.size() ? cells[address] : image.value(static_cast<int>(address)));
    }
    return digits;
}

// A base's worker needs little stack: a small one lets a machine short of
// memory start more of them.
constexpr uint kWorkerStackBytes = 1024 * 1024;

// What a starting worker may take before its port is open: its event loop's
// wake-up (two for a pipe), the port and its lock file, and one to spare.
constexpr int kWorkerDescriptors = 5;
// What a running worker takes again each time it opens its port: a base's
// port is closed between its save, its read-back and its version, and must
// find its descriptors free when it opens again.
constexpr int kPortDescriptors = 2;

// Room a starting worker must find, and room kept for each one running: a
// worker's event loop, port and exchanges take far less, and what is left is
// for the run's own lines and signals.
constexpr std::size_t kWorkerMemory = 4 * 1024 * 1024;
constexpr std::size_t kRunningWorkerMemory = 1024 * 1024;

// A port whose opening waits for the deployment's gate, so that a worker
// starting meanwhile finds the descriptors it was promised.
class GatedPort : public SerialPort {
public:
    GatedPort(std::unique_ptr<SerialPort> port, std::shared_ptr<QMutex> gate)
        : port_(std::move(port)), gate_(std::move(gate)) {
        connect(port_.get(), &SerialPort::data_arrived, this, &SerialPort::data_arrived);
        connect(port_.get(), &SerialPort::failed, this, &SerialPort::failed);
    }
    PortOpenError open(const QString& device, const LineSettings& line) override {
        const QMutexLocker held(gate_.get());
        return port_->open(device, line);
    }
    void close() override { port_->close(); }
    bool is_open() const override { return port_->is_open(); }
    bool set_break(bool on) override { return port_->set_break(on); }
    qint64 bytes_waiting() const override { return port_->bytes_waiting(); }
    QByteArray read(qint64 max) override { return port_->read(max); }
    bool write(const QByteArray& bytes) override { return port_->write(bytes); }
    QString open_failure() const override { return port_->open_failure(); }
    QString opening_notes() const override { return port_->opening_notes(); }

private:
    std::unique_ptr<SerialPort> port_;
    std::shared_ptr<QMutex> gate_;
};

}  // namespace

QString port_name_for(const QString& device) {
    const QString path = serial_device_path(device);
    for (int n = 1; n <= kMaxPortNumber; ++n)
        if (port_device_name(n) == path) return QStringLiteral("COM%1").arg(n);
    return {};
}

QString device_named_twice(const QStringList& devices) {
    // Each as the serial port will open it: "pts/2" is /dev/pts/2.
    const auto same = [](const QString& a, const QString& b) {
        const QString path_a = serial_device_path(a);
        const QString path_b = serial_device_path(b);
        if (path_a == path_b) return true;
        const QString real_a = QFileInfo(path_a).canonicalFilePath();
        return !real_a.isEmpty() && real_a == QFileInfo(path_b).canonicalFilePath();
    };
    for (int i = 0; i < devices.size(); ++i)
        for (int j = i + 1; j < devices.size(); ++j)
            if (same(devices[i], devices[j])) return serial_device_path(devices[j]);
    return {};
}

QString outcome_text(const BaseOutcome& outcome) {
    if (outcome.verified)
        return QStringLiteral("verified %1 cells in %2 s")
            .arg(outcome.cells)
            .arg(outcome.seconds, 0, 'f', 1);
    return QStringLiteral("FAILED: ") + outcome.reason;
}

Result<int> cells_to_deploy(const ConfigImage& image, int cfg_size) {
    if (cfg_size <= 0) return failure(QStringLiteral("the configuration holds no cells"));
    const int count = serial_save_count(image, cfg_size);
    if (count > nibble::kAbortMarker) return failure(kSaveNeedsKeyboardLine);
    return count;
}

Status compare_read_back(const ConfigImage& image, int count,
                         const std::vector<std::uint8_t>& read_back) {
    if (static_cast<int>(read_back.size()) < count)
        return failure(QStringLiteral("the base sent back %1 cells of the %2 saved")
                           .arg(read_back.size())
                           .arg(count));
    int first = -1;
    int differing = 0;
    for (int a = 0; a < count; ++a) {
        if (read_back[static_cast<std::size_t>(a)] == image.value(a)) continue;
        if (first < 0) first = a;
        ++differing;
    }
    if (first < 0) return {};
    QString reason = QStringLiteral("read back differs: cell %1 holds %2, saved %3")
                         .arg(hex_text(first), hex_text(read_back[static_cast<std::size_t>(first)]),
                              hex_text(image.value(first)));
    if (differing > 1) reason += QStringLiteral(" (%1 cells differ)").arg(differing);
    return failure(reason);
}

BaseOutcome program_base(SerialPort& port, const QString& device, const DeployPlan& plan,
                         const DeployTimings& timings, const std::function<void(int)>& progress) {
    QElapsedTimer clock;
    clock.start();
    BaseOutcome outcome;
    outcome.device = device;
    outcome.port_name = port_name_for(device);
    const auto finish = [&](const QString& reason) {
        outcome.verified = reason.isEmpty();
        outcome.reason = one_line(reason);
        // The line names the device already.
        if (outcome.reason.startsWith(device + QStringLiteral(": ")))
            outcome.reason.remove(0, device.size() + 2);
        outcome.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        outcome.finished_at = QDateTime::currentDateTime();
        return outcome;
    };

    const Result<int> count = cells_to_deploy(plan.image, plan.cfg_size);
    if (!count) return finish(count.reason());
    outcome.cells = *count;
    outcome.serial_number = serial_number_of({}, plan.image);

    // The base's port, whatever number stands for it, named in the messages
    // as COMn where it is what COMn stands for, else by its device.
    LinkSettings settings;
    settings.port = 1;
    settings.set_line(plan.line);
    const QString shown = outcome.port_name.isEmpty() ? device : outcome.port_name;
    SerialConnection connection(
        port, settings, [device](int) { return device; }, timings.serial,
        [shown](int) { return shown; });

    ShareObserver saving(progress, 0, 50, *count);
    const Transmission sent = connection.save(plan.image, *count, saving);
    if (!sent.outcome) return finish(sent.outcome.reason());
    pause_ms(timings.after_save_ms);

    ShareObserver reading(progress, 50, 99, *count);
    const Reception back = connection.load(reading);
    if (!back.outcome) return finish(back.outcome.reason());
    pause_ms(timings.after_load_ms);
    outcome.serial_number = serial_number_of(back.cells, plan.image);
    if (const Status same = compare_read_back(plan.image, *count, back.cells); !same)
        return finish(same.reason());

    // The version is for the record: a base that keeps it to itself is still
    // verified.
    ShareObserver quiet({}, 0, 0, 1);
    if (const Result<QString> version = connection.version(quiet); version)
        outcome.firmware = *version;
    if (progress) progress(100);
    return finish({});
}

Deployment::Deployment(DeployPlan plan, PortMaker make_port, DeployTimings timings, QObject* parent)
    : QObject(parent),
      plan_(std::move(plan)),
      make_port_(std::move(make_port)),
      timings_(timings),
      outcomes_(plan_.devices.size()),
      descriptors_gate_(std::make_shared<QMutex>()) {
    // One name for each device, as it will be opened, in every message.
    for (QString& device : plan_.devices) device = serial_device_path(device);
}

Deployment::~Deployment() {
    for (const auto& thread : threads_)
        if (thread) thread->wait();
}

bool Deployment::all_verified() const {
    for (const BaseOutcome& o : outcomes_)
        if (!o.verified) return false;
    return !outcomes_.empty();
}

void Deployment::start() {
    if (started_) return;
    started_ = true;
    threads_.resize(plan_.devices.size());
    if (count() == 0) {
        emit finished();
        return;
    }
    start_waiting_bases();
}

void Deployment::start_waiting_bases() {
    while (next_base_ < count()) {
        const QString why_not = start_worker(next_base_);
        if (why_not.isEmpty()) {
            ++next_base_;
            ++running_count_;
            continue;
        }
        // Tried again once a running base has ended and given back what it held.
        if (running_count_ > 0) return;
        BaseOutcome outcome;
        outcome.device = plan_.devices[next_base_];
        outcome.port_name = port_name_for(outcome.device);
        outcome.reason = why_not;
        outcome.finished_at = QDateTime::currentDateTime();
        finish_base(next_base_++, outcome);
    }
}

QString Deployment::start_worker(int base) {
    // Nothing else takes descriptors while the worker starts: a base's own
    // port opens only through this gate.
    const QMutexLocker held(descriptors_gate_.get());
    if (!descriptors_available(kWorkerDescriptors + kPortDescriptors * running_count_))
        return QStringLiteral("no file descriptors left to open the port (too many open files)");
    if (!memory_available(kWorkerMemory +
                          kRunningWorkerMemory * static_cast<std::size_t>(running_count_)))
        return QStringLiteral("no memory left to start its worker");
    const QString device = plan_.devices[base];
    auto started = std::make_shared<QSemaphore>();
    std::unique_ptr<QThread> thread(QThread::create([this, base, device, started] {
        started->release();
        BaseOutcome done;
        try {
            // Each base's port and connection live on its own thread, where
            // their waits run that thread's event loop.
            GatedPort port(make_port_(), descriptors_gate_);
            const std::function<void(int)> report = [this, base](int percent) {
                emit progress(base, percent);
            };
            done = program_base(port, device, plan_, timings_, report);
        } catch (const std::bad_alloc&) {
            // A machine out of memory fails this base, not the whole run.
            done.device = device;
            done.port_name = port_name_for(device);
            done.reason = QStringLiteral("no memory left to program it");
            done.finished_at = QDateTime::currentDateTime();
        }
        QMetaObject::invokeMethod(
            this,
            [this, base, done] {
                --running_count_;
                // Its thread is done with the base: what it held is given back.
                threads_[static_cast<std::size_t>(base)]->wait();
                finish_base(base, done);
                start_waiting_bases();
            },
            Qt::QueuedConnection);
    }));
    thread->setStackSize(kWorkerStackBytes);
    thread->start();
    // A thread the system would not make is neither running nor finished.
    if (!thread->isRunning() && !thread->isFinished())
        return QStringLiteral("no memory or threads left to start its worker");
    // Its event loop exists once it runs: only then may another take descriptors.
    started->acquire();
    threads_[static_cast<std::size_t>(base)] = std::move(thread);
    return {};
}

void Deployment::finish_base(int base, const BaseOutcome& outcome) {
    outcomes_[static_cast<std::size_t>(base)] = outcome;
    ++finished_count_;
    emit base_finished(base);
    if (finished_count_ == count()) emit finished();
}

void wait_until_finished(Deployment& deployment) {
    if (!deployment.running()) return;
    QEventLoop loop;
    QObject::connect(&deployment, &Deployment::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace quayline
