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

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace quayline {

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
    };

    TerminalDialog(AppState& state, Prompt& prompt, const CatalogueFolders& folders,
                   QWidget* parent = nullptr);

    Windows& windows() { return windows_; }

    void accept() override;  // "&OK": applies the choice
    void reject() override;  // Escape closes the entry panel first

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Entry { None, Search, Add, Delete };

    void build();
    QString catalogue_path() const;
    void read_list();
    void select_row(int row);
    void choose_row(int row, bool from_names);
    void show_notes(int row);
    void show_selected(const TerminalRecord& r);
    void special_clicked(int option);
    void clear_special_options();
    void set_speed_enabled(bool on);
    void set_eml_enabled(bool on);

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

    QLabel* lbl_last_updated_;
    QList<QLabel*> headers_;
    QListWidget* lst_terminal_name_;
    QListWidget* lst_terminal_cable_;
    QListWidget* lst_terminal_cfg_;
    QScrollBar* vs_terminal_lista_;
    QLabel* p3d_terminal_;
    QLabel* p3d_cable_;
    QLabel* p3d_number_;
    QLabel* lbl_info_cables_;
    QGroupBox* frm_notes_special_;
    QLabel* lbl_notes_;
    QLabel* lbl_qrb_;
    QLabel* imgGraphicsNotes_;
    QGroupBox* f3d_specialwedge_;
    QButtonGroup* special_group_;
    std::array<QRadioButton*, kSpecialConnections.size()> op3d_specialwedge_{};
    QCheckBox* chkEML_;
    std::array<QLabel*, 2> eml_brackets_{};
    QGroupBox* f3d_speed_;
    std::array<QRadioButton*, 2> op3d_lowspeed_{};
    QList<QPushButton*> commands_;
    QPushButton* cmd_lst_converter_;
    QPushButton* cmd_cable_manager_;

    QGroupBox* p3d_pide_terminal_;
    QLineEdit* txt_pide_name_;
    QWidget* add_fields_;
    QLineEdit* txt_pide_cfg_;
    QLineEdit* txt_pide_cable_;
    QRadioButton* opt_cable_v_;
    QRadioButton* opt_cable_k_;
    QLineEdit* txt_pide_notes_;
    QRadioButton* opt_qrb100_;
    QRadioButton* opt_qrb2_;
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
