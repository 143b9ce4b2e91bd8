/*
 * Lets the user pick a configuration file, a set of serial ports and an optional log, programs the
 * bases on those ports together and shows how each fares. start() checks the inputs in turn and
 * builds a Deployment once they all pass. Its signals then drive the window: progress moves a
 * gauge, base_finished fills in a result and appends to the log, and finished counts the successes
 * and gives the inputs back. A base's index in the plan is also its table row, which ties signals
 * to widgets. The inputs stay disabled during a run, so its deployment and log are not replaced
 * under it.
 */
#include "production/production_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/cfg_file.h"
#include "core/file_commands.h"
#include "production/deploy_log.h"
#include "production/serial_ports.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"
#include "toolkit/enter_key.h"

namespace quayline {

namespace {

const QString kProductionTitle = QStringLiteral("Production");
const QString kLogFilter = QStringLiteral("Production log (*.csv)|*.csv");
// Table column indices; they must keep the order of the header labels and match the column count
// given to the table.
enum Column { kPortColumn, kGaugeColumn, kResultColumn };

}  // namespace

// Keeps a reference to `prompt`, which must outlive the window. The widgets are children of the
// dialog, so the raw pointers to them need no delete.
ProductionWindow::ProductionWindow(Prompt& prompt, LineSettings line,
                                   Deployment::PortMaker make_port, QWidget* parent,
                                   DeployTimings timings)
    : QDialog(parent),
      prompt_(prompt),
      line_(line),
      make_port_(std::move(make_port)),
      timings_(timings) {
    prepare_dialog(this, "production_window", kProductionTitle);
    auto* grid = new QGridLayout;
    grid->addWidget(
        make_label(this, QStringLiteral("file_label"), QStringLiteral("Configuration file:")), 0,
        0);
    file_edit_ = new QLineEdit(this);
    file_edit_->setObjectName(QStringLiteral("file_edit"));
    file_edit_->setMinimumWidth(320);
    grid->addWidget(file_edit_, 0, 1);
    browse_file_button_ = make_button(this, "browse_file_button", QStringLiteral("&Browse..."));
    grid->addWidget(browse_file_button_, 0, 2);

    grid->addWidget(make_label(this, QStringLiteral("ports_label"), QStringLiteral("Ports:")), 1, 0,
                    Qt::AlignTop);
    ports_list_ = new QListWidget(this);
    ports_list_->setObjectName(QStringLiteral("ports_list"));
    ports_list_->setMaximumHeight(110);
    grid->addWidget(ports_list_, 1, 1, 1, 2);
    port_edit_ = new QLineEdit(this);
    port_edit_->setObjectName(QStringLiteral("port_edit"));
    port_edit_->setPlaceholderText(QStringLiteral("another device, as /dev/ttyUSB4"));
    grid->addWidget(port_edit_, 2, 1);
    add_port_button_ = make_button(this, "add_port_button", QStringLiteral("&Add port"));
    grid->addWidget(add_port_button_, 2, 2);

    grid->addWidget(make_label(this, QStringLiteral("log_file_label"), QStringLiteral("Log file:")),
                    3, 0);
    log_edit_ = new QLineEdit(this);
    log_edit_->setObjectName(QStringLiteral("log_edit"));
    grid->addWidget(log_edit_, 3, 1);
    browse_log_button_ = make_button(this, "browse_log_button", QStringLiteral("B&rowse..."));
    grid->addWidget(browse_log_button_, 3, 2);

    results_ = new QTableWidget(0, 3, this);
    results_->setObjectName(QStringLiteral("results"));
    results_->setHorizontalHeaderLabels(
        {QStringLiteral("Port"), QStringLiteral("Progress"), QStringLiteral("Result")});
    results_->horizontalHeader()->setStretchLastSection(true);
    results_->verticalHeader()->hide();
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setMinimumHeight(160);

    log_label_ = make_label(this, QStringLiteral("log_label"));
    summary_label_ = make_label(this, QStringLiteral("summary_label"));
    start_button_ = make_button(this, "start_button", QStringLiteral("&Start"));
    close_button_ = make_button(this, "close_button", QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_label_, 1);
    buttons->addWidget(start_button_);
    buttons->addWidget(close_button_);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(results_, 1);
    column->addWidget(log_label_);
    column->addLayout(buttons);

    // The system is asked once, here; a port plugged in later has to be typed. Entries start
    // unchecked, so no base is written unless the user picks it. A device known as COM2 shows as
    // "/dev/ttyUSB0 (COM2)", followed by its description if it has one.
    for (const SerialPortEntry& p : serial_ports()) {
        QString shown = p.device;
        if (!p.port_name.isEmpty()) shown += QStringLiteral(" (") + p.port_name + QLatin1Char(')');
        if (!p.description.isEmpty()) shown += QStringLiteral("  ") + p.description;
        add_port(p.device, shown, false);
    }

    connect(browse_file_button_, &QPushButton::clicked, this, &ProductionWindow::choose_file);
    connect(browse_log_button_, &QPushButton::clicked, this, &ProductionWindow::choose_log);
    connect(add_port_button_, &QPushButton::clicked, this, &ProductionWindow::add_typed_port);
    connect(port_edit_, &QLineEdit::returnPressed, this, &ProductionWindow::add_typed_port);
    connect(start_button_, &QPushButton::clicked, this, &ProductionWindow::start);
    connect(close_button_, &QPushButton::clicked, this, &ProductionWindow::reject);
    // Enter in a field or the list must not start a dialog, let alone a run.
    press_only_the_focused_button_on_enter(this);
    resize(560, 460);
    center_on_screen(this);
}

ProductionWindow::~ProductionWindow() = default;

// The label is for reading only: the device itself travels in Qt::UserRole, and that is what
// chosen_ports() and the duplicate check use. The list given to the constructor owns the item.
void ProductionWindow::add_port(const QString& device, const QString& shown, bool checked) {
    auto* item = new QListWidgetItem(shown, ports_list_);
    item->setData(Qt::UserRole, device);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ProductionWindow::choose_file() {
    const QString path = prompt_.open_file_name(kBaseCfgFilter);
    // An empty path leaves the field as it was.
    if (!path.isEmpty()) file_edit_->setText(path);
}

void ProductionWindow::choose_log() {
    const QString path = prompt_.save_file_name(kLogFilter);
    if (!path.isEmpty()) log_edit_->setText(path);
}

// Typing a device that is already listed checks its entry instead of adding a second one. Only
// identical text matches; another path to the same device gets its own entry, and
// device_named_twice() in start() is what looks behind links.
void ProductionWindow::add_typed_port() {
    const QString device = port_edit_->text().trimmed();
    if (device.isEmpty()) return;
    for (int i = 0; i < ports_list_->count(); ++i) {
        QListWidgetItem* item = ports_list_->item(i);
        if (item->data(Qt::UserRole).toString() == device) {
            item->setCheckState(Qt::Checked);
            port_edit_->clear();
            return;
        }
    }
    add_port(device, device, true);
    port_edit_->clear();
}

// Returns the checked devices in list order, which becomes the order of bases in the plan and of
// rows in the table.
QStringList ProductionWindow::chosen_ports() const {
    QStringList devices;
    for (int i = 0; i < ports_list_->count(); ++i)
        if (ports_list_->item(i)->checkState() == Qt::Checked)
            devices << ports_list_->item(i)->data(Qt::UserRole).toString();
    return devices;
}

void ProductionWindow::refuse(const QString& text) {
    prompt_.beep();
    prompt_.tell(kProductionTitle, text, PromptIcon::Error);
}

// Each check returns before anything is sent to a base, and the window's previous run stays on
// display until all have passed. The log is opened last of the checks, so a log that cannot be
// opened stops the run while the bases are still untouched.
void ProductionWindow::start() {
    const QString file = file_edit_->text().trimmed();
    if (file.isEmpty()) return refuse(QStringLiteral("Choose the configuration file to program."));
    const auto contents = read_cfg_file(file);
    if (!contents) {
        const Failure& f = contents.failure();
        return refuse(file + (f.line > 0 ? QStringLiteral(", line %1").arg(f.line) : QString()) +
                      QStringLiteral(": ") + f.reason);
    }
    // The file is loaded into a local state, from which the plan takes its image and size.
    AppState loaded;
    apply_cfg_contents(loaded, *contents);
    // Settles before the run whether the save would refuse these cells, so the user gets one
    // message instead of a failure per base.
    if (const Result<int> count = cells_to_deploy(loaded.cfg_image, loaded.cfg_size); !count)
        return refuse(file + QStringLiteral(": ") + count.reason());
    if (!contents->last_line_ended)
        return refuse(file +
                      QStringLiteral(": the last line has no line end; the file may be cut off"));
    const QStringList devices = chosen_ports();
    if (devices.isEmpty()) return refuse(QStringLiteral("Choose at least one port."));
    if (const QString twice = device_named_twice(devices); !twice.isEmpty())
        return refuse(QStringLiteral("The port %1 is named twice.").arg(twice));
    log_path_ = log_edit_->text().trimmed();
    // Lets go of the previous run's log before opening one, which may be the same file. With an
    // empty path log_ stays null, and show_outcome() takes that to mean no logging.
    log_.reset();
    if (!log_path_.isEmpty()) {
        auto opened = open_deploy_log(log_path_);
        if (!opened)
            return refuse(opened.failure().path + QStringLiteral(": ") + opened.failure().reason);
        log_ = std::move(*opened);
    }

    // Replacing the pointer destroys the previous deployment and its connections with it. That one
    // has finished by now, because the Start button is enabled again only in end_run().
    deployment_ = std::make_unique<Deployment>(
        DeployPlan{file, loaded.cfg_image, loaded.cfg_size, line_, devices}, make_port_, timings_);
    // Dropping the rows also drops the old gauges, so base 0 of this run gets row 0 again.
    results_->setRowCount(0);
    for (int base = 0; base < devices.size(); ++base) {
        results_->insertRow(base);
        results_->setItem(base, kPortColumn,
                          new QTableWidgetItem(deployment_->plan().devices[base]));
        auto* gauge = new QProgressBar(results_);
        gauge->setObjectName(QStringLiteral("gauge_%1").arg(base));
        gauge->setRange(0, 100);
        gauge->setValue(0);
        // The table takes ownership of the gauge; later code finds it again through cellWidget()
        // rather than keeping a pointer.
        results_->setCellWidget(base, kGaugeColumn, gauge);
        results_->setItem(base, kResultColumn, new QTableWidgetItem(QStringLiteral("programming")));
    }
    log_failed_ = false;
    log_label_->setText(log_path_.isEmpty() ? QStringLiteral("No log is kept.")
                                            : QStringLiteral("Log: ") + log_path_);
    summary_label_->clear();
    // Deployment delivers its signals on the thread that made it, here the window's, so the
    // handlers may touch widgets directly.
    connect(deployment_.get(), &Deployment::progress, this, [this](int base, int percent) {
        if (auto* gauge = qobject_cast<QProgressBar*>(results_->cellWidget(base, kGaugeColumn)))
            gauge->setValue(percent);
    });
    connect(deployment_.get(), &Deployment::base_finished, this, &ProductionWindow::show_outcome);
    connect(deployment_.get(), &Deployment::finished, this, &ProductionWindow::end_run);
    // The connections are made and the inputs disabled before start(), so that even a base failing
    // at once would be shown, and end_run() would have the last word on the inputs.
    set_inputs_enabled(false);
    deployment_->start();
}

// Runs once a base's outcome is filled in. A verified base gets a full gauge whatever percentage
// was last reported; a failed one keeps the gauge where it stopped.
void ProductionWindow::show_outcome(int base) {
    const BaseOutcome& outcome = deployment_->outcome(base);
    results_->item(base, kResultColumn)->setText(outcome_text(outcome));
    if (outcome.verified)
        if (auto* gauge = qobject_cast<QProgressBar*>(results_->cellWidget(base, kGaugeColumn)))
            gauge->setValue(100);
    if (!log_) return;
    // A failed write does not stop the run: the other bases go on and their lines are still tried.
    // The message stays in the label until the next run starts, even if later lines succeed.
    if (const Status logged = append_deploy_log(*log_, outcome, deployment_->plan().file_name);
        !logged) {
        log_failed_ = true;
        log_label_->setText(QStringLiteral("The log could not be written: ") +
                            logged.failure().path + QStringLiteral(": ") + logged.reason());
    }
}

// Counts from the stored outcomes, so with four bases and one failure the summary reads "3 of 4
// bases verified".
void ProductionWindow::end_run() {
    int verified = 0;
    for (int base = 0; base < deployment_->count(); ++base)
        if (deployment_->outcome(base).verified) ++verified;
    summary_label_->setText(
        QStringLiteral("%1 of %2 bases verified").arg(verified).arg(deployment_->count()));
    // Has to come before setFocus(), since a disabled button cannot take the focus.
    set_inputs_enabled(true);
    // The inputs were off while the bases were programmed: the focus goes
    // back to where the run was started.
    start_button_->setFocus(Qt::OtherFocusReason);
    prompt_.beep();
    // Emitted last, so a listener finds the summary set and the inputs enabled.
    emit run_finished();
}

// The results table is left out, so it can still be scrolled while bases are being programmed.
void ProductionWindow::set_inputs_enabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             file_edit_, browse_file_button_, ports_list_, port_edit_, add_port_button_, log_edit_,
             browse_log_button_, start_button_, close_button_})
        w->setEnabled(enabled);
}

// QDialog sends Escape and the window's own close button through here as well, so disabling
// close_button_ alone would not keep the window open during a run. Once the last base has
// finished, running() is false and closing works again.
void ProductionWindow::reject() {
    if (running()) return;
    QDialog::reject();
}

}  // namespace quayline
