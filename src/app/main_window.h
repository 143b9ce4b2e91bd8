#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "base/prompt.h"
#include "core/app_state.h"
#include "core/file_commands.h"
#include "toolkit/busy_cursor.h"

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quayline {

class ProgressPanel;

class MainWindow;

// What the main window's buttons lead to, and the steps of the file and exit
// flows that other parts of the program own. The program's wiring implements
// it; a window that does not exist yet says so in a notice.
class MainWindowActions {
public:
    virtual ~MainWindowActions() = default;
    virtual void system_command(MainWindow& window) = 0;         // "&System Command"
    virtual void interface_programming(MainWindow& window) = 0;  // "&Interface Programming"
    virtual void serial_number(MainWindow& window) = 0;          // "&Base Station Serial Number"
    virtual void rs232_output(MainWindow& window) = 0;           // "&RS232 Output Parameters"
    virtual void data_format(MainWindow& window) = 0;            // "&Data Format"
    virtual void communications(MainWindow& window) = 0;         // "&Comunications"
    virtual void about(MainWindow& window) = 0;                  // "&About ..."
    virtual void print_configuration(MainWindow& window) = 0;    // "&Print Configuration"
    virtual void compare(MainWindow& window) = 0;                // "Compare..."
    virtual void exchange_trace(MainWindow& window) = 0;         // "Last e&xchange..."
    virtual void production(MainWindow& window) = 0;  // "Pr&oduction...", supervisor mode
    // Sends cfg_image to the base, as FileFlowHost::save_to_base.
    virtual Status save_to_base(MainWindow& window) = 0;
    // Offers to remove the sheet folders written during this run.
    virtual void offer_sheet_removal(MainWindow& window) = 0;
};

// The program's only top-level window: start panel, one button per task, the
// exit flow, and the progress panel that link operations show.
class MainWindow : public QWidget, private FileFlowHost {
    Q_OBJECT
public:
    static constexpr int kStartPanelMs = 5000;

    MainWindow(AppState& state, Prompt& prompt, MainWindowActions& actions,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    void enable_main_buttons();
    void disable_main_buttons();

    // Holds every button of the window off while an exchange with the base
    // runs, so that no second action starts inside it; each button gets its
    // state back when the hold ends.
    class ButtonHold {
    public:
        explicit ButtonHold(MainWindow& window);
        ~ButtonHold();
        ButtonHold(const ButtonHold&) = delete;
        ButtonHold& operator=(const ButtonHold&) = delete;

    private:
        MainWindow& window_;
        std::vector<std::pair<QPushButton*, bool>> held_;
    };

    // The window's caption, marked while the configuration differs from the
    // file it was last loaded from or saved to.
    void show_caption(const QString& caption);
    QString caption() const { return caption_; }
    // Re-reads whether the configuration has unsaved changes.
    void refresh_modified();
    // What a change of the program state changes here: the caption's mark,
    // and while the buttons are in use, those that need a configuration.
    void state_changed();

    // A configuration file to open once the start panel is done.
    void open_at_start(const QString& cfg_file) { start_file_ = cfg_file; }
    // Runs the exit flow; ends the program unless a requested save failed.
    void exit_program();

    // What ending the program means; quits the application by default.
    void set_end_program(std::function<void()> end) { end_program_ = std::move(end); }

    // The progress panel that stands in place of the About button.
    ProgressPanel* progress_panel() const { return progress_panel_; }

    // Ends the start panel; the main timer's one shot.
    void main_timer_fired();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The buttons as they are seen: the left column, then the right, Exit last.
    QList<QPushButton*> buttons_in_view_order() const;
    void connect_buttons();
    // Connects a button to an action; the focus comes back to it after.
    template <typename Action>
    void on_click(QPushButton* button, Action action);
    void build_start_panel();

    AppState& state_;
    Prompt& prompt_;
    // The file and exit flows' host: the caption is the window's, the rest
    // belongs to the actions.
    Status save_to_base() override { return actions_.save_to_base(*this); }
    void offer_sheet_removal() override { actions_.offer_sheet_removal(*this); }
    void set_caption(const QString& caption) override { show_caption(caption); }

    MainWindowActions& actions_;
    std::function<void()> end_program_;
    bool ending_ = false;
    QString caption_;
    QString start_file_;
    std::optional<BusyCursor> start_cursor_;  // while the start panel shows
    // Set by enable_main_buttons, cleared by disable_main_buttons.
    bool buttons_in_use_ = false;
    int button_holds_ = 0;

    QFrame* start_panel_ = nullptr;
    QLabel* supervisor_mode_label_ = nullptr;
    QTimer* main_timer_ = nullptr;
    QPushButton* system_command_button_ = nullptr;
    QPushButton* interface_programming_button_ = nullptr;
    QPushButton* serial_number_button_ = nullptr;
    QPushButton* rs232_output_button_ = nullptr;
    QPushButton* data_format_button_ = nullptr;
    QPushButton* communications_button_ = nullptr;
    QPushButton* load_file_button_ = nullptr;
    QPushButton* save_file_button_ = nullptr;
    QPushButton* about_button_ = nullptr;
    QPushButton* print_configuration_button_ = nullptr;
    QPushButton* exit_button_ = nullptr;
    QPushButton* compare_button_ = nullptr;
    QPushButton* trace_button_ = nullptr;
    QPushButton* production_button_ = nullptr;
    ProgressPanel* progress_panel_ = nullptr;
    StateSubscription state_subscription_;
};

}  // namespace quayline
