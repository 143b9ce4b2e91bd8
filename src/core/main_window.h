#pragma once

#include <QWidget>
#include <functional>

#include "core/app_state.h"
#include "core/file_commands.h"
#include "platform/prompt.h"

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quayline {

class ProgressPanel;

// Openers of the windows the main window's buttons lead to; each part of the
// program that brings a window fills its entry when the program is wired.
struct MainWindowActions {
    std::function<void()> system_command;         // Cmd_system
    std::function<void()> interface_programming;  // Cmd_Wedge
    std::function<void()> serial_number;          // Cmd_barcodes
    std::function<void()> rs232_output;           // Cmd_rs232
    std::function<void()> data_format;            // Cmd_data_format
    std::function<void()> communications;         // Cmd_comunication
    std::function<void()> about;                  // cmd_about
    std::function<void()> print_configuration;    // cmd_print_cfg
};

// The program's only top-level window: start panel, one button per task, the
// exit flow, and the progress panel that link operations show.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStartPanelMs = 5000;

    MainWindow(AppState& state, Prompt& prompt, QWidget* parent = nullptr);
    ~MainWindow() override;

    void enable_main_buttons();
    void disable_main_buttons();
    // Runs the exit flow; ends the program unless a requested save failed.
    void exit_program();

    MainWindowActions& actions() { return actions_; }
    FlowHooks& hooks() { return hooks_; }
    // What ending the program means; quits the application by default.
    void set_end_program(std::function<void()> end) { end_program_ = std::move(end); }

    // The progress panel that stands in place of the About button.
    ProgressPanel* progress_panel() const { return p3d_barraload_; }

    // Ends the start panel; the main timer's one shot.
    void main_timer_fired();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_start_panel();

    AppState& state_;
    Prompt& prompt_;
    MainWindowActions actions_;
    FlowHooks hooks_;
    std::function<void()> end_program_;
    bool ending_ = false;
    bool wait_cursor_ = false;

    QFrame* p3d_start_ = nullptr;
    QLabel* lbl_supervisor_mode_ = nullptr;
    QTimer* main_timer_ = nullptr;
    QPushButton* Cmd_system_ = nullptr;
    QPushButton* Cmd_Wedge_ = nullptr;
    QPushButton* Cmd_barcodes_ = nullptr;
    QPushButton* Cmd_rs232_ = nullptr;
    QPushButton* Cmd_data_format_ = nullptr;
    QPushButton* Cmd_comunication_ = nullptr;
    QPushButton* cmd_load_file_ = nullptr;
    QPushButton* cmd_save_file_ = nullptr;
    QPushButton* cmd_about_ = nullptr;
    QPushButton* cmd_print_cfg_ = nullptr;
    QPushButton* Cmd_exit_main_ = nullptr;
    ProgressPanel* p3d_barraload_ = nullptr;
};

}  // namespace quayline
