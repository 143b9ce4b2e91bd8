#pragma once

#include <QDialog>
#include <QList>
#include <array>
#include <functional>
#include <optional>

#include "base/prompt.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/interface_dialog.h"
#include "catalogue/terminal_catalogue.h"
#include "catalogue/terminal_connections.h"
#include "catalogue/terminal_edit.h"
#include "core/app_state.h"

class QCheckBox;
class QGroupBox;
class QLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QScrollBar;

namespace quayline {

class OptionGroup;

// "Terminal Type": the terminal catalogue. The user picks a terminal or one
// of the special connections; OK writes its code into the terminal cell and
// keeps its name as the program's terminal name. Search, add and delete work
// on the catalogue file of the program folder, adding and deleting behind
// the edit lock; the cable panel leads to the cable's drawing.
class TerminalDialog : public QDialog {
    Q_OBJECT
public:
    // The windows the catalogue opens, replaceable by tests.
    struct Windows {
        std::function<void(const QString& terminal, const QString& cable)> cable_sheet;
        std::function<void(int note)> technical_note;
        std::function<void()> cable_manager;
        std::function<bool()> edit_lock;               // the password window's answer
        std::function<bool(QPrinter&)> printer_setup;  // false: do not print
        std::function<bool()> printer_installed;
    };

    TerminalDialog(AppState& state, Prompt& prompt, const CatalogueFolders& folders,
                   QWidget* parent = nullptr);

    Windows& windows() { return windows_; }

    void accept() override;  // "&OK": applies the choice
    void reject() override;  // Escape closes the entry panel first

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Entry { None, Search, Add, Delete };

    // The window's panels, built in terminal_dialog_panels.cpp.
    void build();
    QLayout* build_terminal_lists();
    QWidget* build_entry_panel();
    QLayout* build_selected_panel();
    QWidget* build_notes_panel();
    QWidget* build_special_connections();
    QLayout* build_command_buttons();
    void connect_lists();

    QString catalogue_path() const;
    // Which entry the list opens on: at opening the one of the current code
    // and name; after an addition or deletion the one of the current name.
    enum class Preselect { NameAndCode, Name };
    void read_list(Preselect preselect);
    // Selects the entry `preselect` names, if there is one.
    void preselect_row(Preselect preselect);
    // The rows follow a written edit in place, without reading the file
    // again; false when they no longer mirror what the edit read.
    bool follow_change(const EntryChange& change);
    // The chosen row scrolled into view in every list.
    void scroll_to_chosen();
    void clear_choice();
    void select_row(int row);
    void choose_row(int row, bool from_names);
    void show_notes(int row);
    void show_selected(const TerminalRecord& record);
    void special_clicked(int option);
    void set_speed_enabled(bool on);
    void set_eml_enabled(bool on);
    QList<QListWidget*> lists() const { return {name_list_, cable_list_, number_list_}; }

    // Search, add and delete, the printed list and the word-processor list, in
    // terminal_dialog_entry.cpp.
    void start_entry(Entry entry);
    void end_entry();
    void entry_ok();
    bool run_search(const QString& text);
    bool run_add();
    bool run_delete(const QString& name);
    // Asks the edit's question, if it has one; false without one.
    bool confirm(const std::optional<Confirmation>& question);
    void print_list();
    void convert_list();

    AppState& state_;
    Prompt& prompt_;
    CatalogueFolders folders_;
    Windows windows_;
    QList<TerminalRecord> records_;
    QString note_code_;
    Entry entry_ = Entry::None;
    bool syncing_ = false;

    QLabel* last_updated_label_;
    QList<QLabel*> column_headers_;
    QListWidget* name_list_;
    QListWidget* cable_list_;
    QListWidget* number_list_;
    QScrollBar* list_scroll_bar_;
    QLabel* selected_terminal_panel_;
    QLabel* selected_cable_panel_;
    QLabel* selected_number_panel_;
    QLabel* cable_hint_;
    QGroupBox* notes_frame_;
    QLabel* notes_label_;
    QLabel* qrb_label_;
    QLabel* details_picture_;
    QGroupBox* special_frame_;
    OptionGroup* special_options_;
    QCheckBox* eml_check_;
    std::array<QLabel*, 2> eml_brackets_{};
    QGroupBox* speed_frame_;
    OptionGroup* speed_options_;  // high, low
    QList<QPushButton*> command_buttons_;
    QPushButton* ok_button_ = nullptr;
    QPushButton* list_converter_button_;
    QPushButton* cable_manager_button_;

    QGroupBox* entry_panel_;
    QLineEdit* entry_name_field_;
    QWidget* add_fields_;
    QLineEdit* entry_number_field_;
    QLineEdit* entry_cable_field_;
    OptionGroup* cable_type_options_;  // V-, K-
    QLineEdit* entry_notes_field_;
    OptionGroup* qrb_options_;  // QRB100, QRB2
};

// "&Terminal Type" of the interface dialog: the catalogue window on the
// program folder's catalogue.
class TerminalCatalogueWindow : public TerminalCatalogueOpener {
public:
    TerminalCatalogueWindow(AppState& state, Prompt& prompt) : state_(state), prompt_(prompt) {}
    void open_terminal_catalogue(QWidget* parent) override;

private:
    AppState& state_;
    Prompt& prompt_;
};

}  // namespace quayline
