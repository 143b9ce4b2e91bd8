#pragma once

#include <QDialog>
#include <memory>

#include "base/prompt.h"
#include "core/line_settings.h"
#include "platform/append_file.h"
#include "production/deployment.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace quayline {

// "Production": one configuration file into several bases at once, each
// read back and compared, a row per base with its gauge, result and time,
// and a line per base in the log. The work is deploy's own (Deployment).
class ProductionWindow : public QDialog {
    Q_OBJECT
public:
    ProductionWindow(Prompt& prompt, LineSettings line, Deployment::PortMaker make_port,
                     QWidget* parent = nullptr, DeployTimings timings = {});
    ~ProductionWindow() override;

    bool running() const { return deployment_ && deployment_->running(); }
    // Closing waits until every base has its result.
    void reject() override;

signals:
    // A run has ended, every base with its result.
    void run_finished();

private:
    void add_port(const QString& device, const QString& shown, bool checked);
    void choose_file();
    void choose_log();
    void add_typed_port();
    void start();
    void show_outcome(int base);
    void end_run();
    void set_inputs_enabled(bool enabled);
    QStringList chosen_ports() const;
    void refuse(const QString& text);

    Prompt& prompt_;
    LineSettings line_;
    Deployment::PortMaker make_port_;
    DeployTimings timings_;
    std::unique_ptr<Deployment> deployment_;
    QString log_path_;
    // Opened before a run touches a base, held until the next run.
    std::unique_ptr<AppendFile> log_;
    bool log_failed_ = false;

    QLineEdit* file_edit_ = nullptr;
    QPushButton* browse_file_button_ = nullptr;
    QListWidget* ports_list_ = nullptr;
    QLineEdit* port_edit_ = nullptr;
    QPushButton* add_port_button_ = nullptr;
    QLineEdit* log_edit_ = nullptr;
    QPushButton* browse_log_button_ = nullptr;
    QPushButton* start_button_ = nullptr;
    QPushButton* close_button_ = nullptr;
    QTableWidget* results_ = nullptr;
    QLabel* log_label_ = nullptr;
    QLabel* summary_label_ = nullptr;
};

}  // namespace quayline
