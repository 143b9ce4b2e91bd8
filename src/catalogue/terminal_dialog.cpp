/*
 * Shows the terminal catalogue as three parallel lists over records_, where row i of every list
 * belongs to records_[i], and applies the choice made there. Reading the file, following an edit
 * and a finished search end in select_row(), which moves the lists and scroll bar together and
 * fills the panels and notes. A special connection is written to the terminal cell as soon as it
 * is picked, whereas a catalogue row is written in accept(). syncing_ is raised while the code
 * itself changes the lists, and entry_ decides whether OK and Escape act on the window or on the
 * entry panel.
 */
#include "catalogue/terminal_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>

#include "catalogue/cable_index.h"
#include "catalogue/cable_manager_dialog.h"
#include "catalogue/cable_sheet_dialog.h"
#include "catalogue/catalogue_password.h"
#include "catalogue/catalogue_password_dialog.h"
#include "catalogue/terminal_choice.h"
#include "core/memory_map.h"
#include "dialogs/technical_note_window.h"
#include "platform/folder_memory.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

TerminalDialog::TerminalDialog(AppState& state, Prompt& prompt, const CatalogueFolders& folders,
                               QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt), folders_(folders) {
    BusyCursor busy;
    prepare_dialog(this, "frm_terminal", QStringLiteral("Terminal Type"));
    // The default openers capture this and read folders_ and prompt_ when called, so they must not
    // outlive the dialog.
    windows_.cable_sheet = [this](const QString& terminal, const QString& cable) {
        CableSheetDialog sheet(prompt_, QFileInfo(folders_.file(kCableIndexFileName)).path(),
                               terminal, cable, this);
        sheet.exec();
    };
    windows_.technical_note = [this](int note) {
        TechnicalNoteWindow window(note, shipped_file(folders_.data, technical_note_picture(note)),
                                   this);
        window.exec();
    };
    windows_.cable_manager = [this] {
        CableManagerDialog manager(prompt_, folders_.catalogue, this);
        manager.exec();
    };
    // The result of exec() is dropped: whether editing is allowed comes from answer() alone.
    windows_.edit_lock = [this] {
        CataloguePasswordDialog lock(catalogue_password(program_settings_path()), prompt_, this);
        lock.exec();
        return lock.answer();
    };
    // The dialog writes its settings into the caller's printer. File output, page ranges and
    // selections are not offered, since the whole list is printed.
    windows_.printer_setup = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        return dialog.exec() == QDialog::Accepted;
    };
    windows_.printer_installed = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
    build();
    center_on_screen(this);

    // When the catalogue cannot be read, read_list() has already told the reason and records_ is
    // empty, so the warning below is not added to it.
    read_list(Preselect::NameAndCode);
    // The list shown is the shipped one where the user's could not be made
    // or something else holds its name: said once, with what was left alone.
    if (!folders_.installed && !records_.isEmpty())
        prompt_.tell(QStringLiteral("Open 'terminal' file"),
                     QStringLiteral("The shipped catalogue could not be copied: ") +
                         folders_.installed.reason() +
                         QStringLiteral("\rWhere the program folder lacks a file, the shipped "
                                        "copy is read."),
                     PromptIcon::Warning);
    // Read after the list, because a preselected row unchecks the special options. In this order a
    // special connection in the cell wins over a row of the same name.
    const TerminalChoiceView shown = read_terminal_choice(state_.cfg_image);
    speed_options_->show(shown.low_speed ? 1 : 0);
    // Must come before special_clicked(), which enables the speed again for the wand connections.
    set_speed_enabled(false);
    if (shown.special) {
        special_options_->show(shown.special);
        // Takes the same path as a click, so the panels, the notes and the EML and speed controls
        // match the option shown.
        special_clicked(*shown.special);
    }
    eml_check_->setChecked(shown.eml);
    list_converter_button_->setVisible(state_.supervisor_mode);
    cable_manager_button_->setVisible(state_.supervisor_mode);
}

QString TerminalDialog::catalogue_path() const { return folders_.file(kCatalogueFileName); }

// Everything shown is emptied before the file is read, so a failed read leaves no old rows behind.
// With records_ cleared first, any row number fails the range checks of choose_row() and
// show_notes().
void TerminalDialog::read_list(Preselect preselect) {
    records_.clear();
    syncing_ = true;
    for (QListWidget* list : lists()) list->clear();
    syncing_ = false;
    clear_choice();
    const auto catalogue = read_catalogue(catalogue_path());
    if (!catalogue) {
        // Why the shipped catalogue is not there either, when its copy failed.
        QString text = QStringLiteral("Terminal.txt not found !!");
        if (!folders_.installed)
            text += QStringLiteral("\rThe shipped catalogue could not be copied: ") +
                    folders_.installed.reason();
        prompt_.beep();
        prompt_.tell(QStringLiteral("Open 'terminal' file"), text, PromptIcon::Error);
        // The lists stay hidden until end_entry() finds the file again.
        for (QListWidget* list : lists()) list->hide();
        return;
    }
    if (!catalogue->last_updated.isEmpty())
        last_updated_label_->setText(QStringLiteral(" Last updated: ") + catalogue->last_updated);
    records_ = catalogue->records;
    syncing_ = true;
    // Each list is filled at once: an item at a time, a large catalogue
    // would lay the list out again for every entry.
    QStringList names, cables, numbers;
    names.reserve(records_.size());
    cables.reserve(records_.size());
    numbers.reserve(records_.size());
    // records_ shares its data with the catalogue just read; iterating it as const avoids a deep
    // copy.
    for (const TerminalRecord& record : std::as_const(records_)) {
        names << record.name;
        cables << record.cable;
        numbers << record.number;
    }
    name_list_->addItems(names);
    cable_list_->addItems(cables);
    number_list_->addItems(numbers);
    // The bar counts rows, not pixels: 300 records give 0 to 299. An empty catalogue gives 0 to 0
    // instead of a maximum of -1.
    list_scroll_bar_->setRange(0, std::max<int>(0, static_cast<int>(records_.size()) - 1));
    syncing_ = false;
    preselect_row(preselect);
}

// Takes the first entry that matches. If two entries share the current name and their codes are 5
// and 12, a cell holding 12 opens the window on the second, while Preselect::Name takes the first.
void TerminalDialog::preselect_row(Preselect preselect) {
    // An entry without a name matches no terminal.
    if (state_.terminal_name.isEmpty()) return;
    const int code = state_.cfg_image.value(cells::kTerminalNumber);
    for (int i = 0; i < records_.size(); ++i) {
        const TerminalRecord& record = records_[i];
        if (record.name != state_.terminal_name) continue;
        if (preselect == Preselect::Name || configuration_code(record.number) == code) {
            select_row(i);
            return;
        }
    }
    // Without a match no row is chosen, so that OK changes nothing.
}

// Both checks run before anything is touched, so on false the rows are as they were and the caller
// can read the file again. If 10 rows are shown but the edit read 11 entries, the positions no
// longer agree.
bool TerminalDialog::follow_change(const EntryChange& change) {
    // Someone else may have changed the file since it was shown.
    if (records_.size() != change.entries_read) return false;
    // Without at_index only the count is compared, which lets an insertion go behind the last row.
    if (change.at_index &&
        (change.index >= records_.size() || records_[change.index] != *change.at_index))
        return false;
    // The current row is dropped before rows shift; otherwise a list losing its current item would
    // move on to a neighbour by itself.
    syncing_ = true;
    for (QListWidget* list : lists()) {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
    const int row = change.index;
    const TerminalRecord& record = change.record;
    switch (change.kind) {
        case EntryChange::Kind::Inserted:
            records_.insert(row, record);
            name_list_->insertItem(row, record.name);
            cable_list_->insertItem(row, record.cable);
            number_list_->insertItem(row, record.number);
            break;
        case EntryChange::Kind::Replaced:
            records_[row] = record;
            name_list_->item(row)->setText(record.name);
            cable_list_->item(row)->setText(record.cable);
            number_list_->item(row)->setText(record.number);
            break;
        case EntryChange::Kind::Removed:
            records_.removeAt(row);
            // takeItem() hands the item over to the caller, so it has to be deleted here.
            for (QListWidget* list : lists()) delete list->takeItem(row);
            break;
        // The rows stay, but the choice is still cleared and made again by name below.
        case EntryChange::Kind::None:
            break;
    }
    list_scroll_bar_->setRange(0, std::max<int>(0, static_cast<int>(records_.size()) - 1));
    syncing_ = false;
    clear_choice();
    if (!change.last_updated.isEmpty())
        last_updated_label_->setText(QStringLiteral(" Last updated: ") + change.last_updated);
    // Relies on state_.terminal_name being up to date: run_add() sets it and run_delete() may
    // clear it before calling here.
    preselect_row(Preselect::Name);
    return true;
}

// Until a row is chosen again, nothing shows a terminal, its notes included.
void TerminalDialog::clear_choice() {
    for (QLabel* panel : {selected_terminal_panel_, selected_cable_panel_, selected_number_panel_})
        panel->clear();
    qrb_label_->clear();
    note_code_.clear();
    details_picture_->hide();
    notes_label_->clear();
    notes_label_->setToolTip(QString());
}

// Called when the lists are on screen, from showEvent() and end_entry(), since the scroll position
// depends on their real height. A list without a current item stays where it is.
void TerminalDialog::scroll_to_chosen() {
    for (QListWidget* list : lists())
        if (QListWidgetItem* item = list->currentItem()) list->scrollToItem(item);
}

void TerminalDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    scroll_to_chosen();
    // The focus starts on the names only when one is chosen: a list that
    // takes the focus without a current row makes its first row current, and
    // OK would then take a terminal the user never chose.
    if (name_list_->currentRow() < 0)
        ok_button_->setFocus();
    else
        name_list_->setFocus();
}

// A row of the names list selected, by the user or the program: the other
// lists and the scroll bar follow, the row is chosen and its notes shown.
void TerminalDialog::select_row(int row) {
    if (row < 0 || row >= records_.size()) return;
    // Moving one list or the bar sends signals; syncing_ marks them as the program's own, and the
    // row is then chosen once, after all of them agree.
    syncing_ = true;
    for (QListWidget* list : lists()) list->setCurrentRow(row);
    list_scroll_bar_->setValue(row);
    syncing_ = false;
    choose_row(row, true);
    show_notes(row);
}

// Only the display changes here; the cell and the terminal name wait for accept(). Unchecking the
// special option matters there, because accept() looks at it before the lists.
void TerminalDialog::choose_row(int row, bool from_names) {
    if (row < 0 || row >= records_.size()) return;
    show_selected(records_[row]);
    special_options_->show(std::nullopt);
    set_speed_enabled(false);
    if (from_names) set_eml_enabled(false);
}

// The terminal and cable texts are also read back: a click on the cable panel passes both on, and
// the delete entry starts with the terminal's name.
void TerminalDialog::show_selected(const TerminalRecord& record) {
    selected_terminal_panel_->setText(record.name);
    selected_number_panel_->setText(record.number);
    selected_cable_panel_->setText(record.cable);
}

void TerminalDialog::show_notes(int row) {
    if (row < 0 || row >= records_.size()) return;
    const TerminalNotes notes = split_notes(records_[row].rest);
    qrb_label_->setText(notes.tag);
    note_code_ = notes.note_code;
    details_picture_->setVisible(!notes.note_code.isEmpty());
    // The ellipsis counts towards the limit: with a limit of N, notes of N characters appear
    // whole, and notes of N + 1 appear as their first N - 1 and the ellipsis.
    const bool cut = notes.text.size() > kLongestTerminalNotes;
    notes_label_->setText(cut ? notes.text.left(kLongestTerminalNotes - 1) + QChar(0x2026)
                              : notes.text);
    // Only cut notes get a tooltip. The conversion escapes characters such as "<", so that the
    // notes are not taken for markup, and keeps lines from wrapping.
    notes_label_->setToolTip(cut ? Qt::convertFromPlainText(notes.text, Qt::WhiteSpaceNoWrap)
                                 : QString());
}

// The lists keep their current row, so what marks the special connection as the choice is the
// checked option, not an empty list.
void TerminalDialog::special_clicked(int option) {
    set_speed_enabled(false);
    set_eml_enabled(false);
    const SpecialConnection& connection = choose_special_connection(state_.cfg_image, option);
    selected_terminal_panel_->setText(QLatin1String(connection.terminal_panel));
    selected_cable_panel_->setText(QLatin1String(connection.cable_panel));
    selected_number_panel_->clear();
    qrb_label_->clear();
    note_code_.clear();
    details_picture_->hide();
    notes_label_->setText(QLatin1String(connection.notes));
    // Both controls were disabled above, so nothing carries over from the option before: "RS232
    // Output" enables EML, the two wand emulations enable the speed, and the rest enable neither.
    if (connection.eml) set_eml_enabled(true);
    if (connection.speed) set_speed_enabled(true);
}

// Only whether the speed can be changed is affected; the option checked stays checked.
void TerminalDialog::set_speed_enabled(bool on) {
    speed_frame_->setEnabled(on);
    for (QAbstractButton* option : speed_options_->buttons()) option->setEnabled(on);
}

void TerminalDialog::set_eml_enabled(bool on) {
    eml_check_->setEnabled(on);
    for (QLabel* bracket : eml_brackets_) bracket->setEnabled(on);
}

bool TerminalDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == selected_cable_panel_) {
        if (event->type() == QEvent::Enter) cable_hint_->show();
        if (event->type() == QEvent::Leave) cable_hint_->hide();
        if (event->type() == QEvent::MouseButtonRelease) {
            // Hidden first, because the cable sheet holds this call until it is closed.
            cable_hint_->hide();
            windows_.cable_sheet(selected_terminal_panel_->text(), selected_cable_panel_->text());
            return true;
        }
    } else if (watched == details_picture_ && event->type() == QEvent::MouseButtonRelease) {
        // Any other code opens nothing, though the click still counts as handled.
        if (note_code_ == QLatin1String("01")) windows_.technical_note(1);
        if (note_code_ == QLatin1String("02")) windows_.technical_note(2);
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* list = qobject_cast<QListWidget*>(watched);
        if (list && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Return chooses the list's current row and goes no further; passed on, it would reach
            // QDialog, which answers it by pressing the default button. A list without a current
            // row gives -1, which choose_row() ignores.
            choose_row(list->currentRow(), list == name_list_);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Does nothing while the entry panel is open, as that panel is confirmed through entry_ok().
void TerminalDialog::accept() {
    if (entry_ != Entry::None) return;
    // Asked first, since a row chosen earlier may still be current in the lists.
    const int special = special_options_->checkedId();
    if (special >= 0) {
        apply_special_connection(state_, special);
    } else {
        const QListWidgetItem* item = name_list_->currentItem();
        const int row = name_list_->currentRow();
        // OK with no row chosen keeps the terminal the configuration has.
        if (!item || !item->isSelected() || row >= records_.size()) {
            QDialog::accept();
            return;
        }
        // On refusal the window stays open, so another row can be chosen.
        if (Status applied = apply_catalogue_terminal(state_, records_[row]); !applied) {
            prompt_.beep();
            prompt_.tell(QStringLiteral("Terminal Type"), applied.reason());
            return;
        }
    }
    QDialog::accept();
}

// QDialog also sends the window's close button here, so with the entry panel open that button
// closes only the panel.
void TerminalDialog::reject() {
    if (entry_ != Entry::None) {
        end_entry();
        return;
    }
    QDialog::reject();
}

void TerminalCatalogueWindow::open_terminal_catalogue(QWidget* parent) {
    // The folders are looked up afresh at each opening, and the dialog keeps its own copy of them.
    TerminalDialog dialog(state_, prompt_, catalogue_folders(), parent);
    dialog.exec();
}

}  // namespace quayline
