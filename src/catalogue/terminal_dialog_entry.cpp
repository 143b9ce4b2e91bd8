// Search, add and delete in the entry panel of the terminal catalogue
// window, the printed list and the word-processor list.

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

#include "catalogue/pdf_file_printing.h"
#include "catalogue/terminal_dialog.h"
#include "catalogue/terminal_edit.h"
#include "catalogue/terminal_list_printer.h"
#include "catalogue/terminal_word_list.h"
#include "core/file_commands.h"
#include "core/whole_file.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_controls.h"

namespace quayline {

// Turns the window over to one entry. entry_ is what accept(), reject() and entry_ok() go by until
// end_entry() resets it, and the disabled buttons keep a second command from starting meanwhile.
void TerminalDialog::start_entry(Entry entry) {
    entry_ = entry;
    for (QListWidget* list : lists()) list->hide();
    list_scroll_bar_->hide();
    notes_frame_->hide();
    for (QLabel* header : column_headers_) header->hide();
    special_frame_->setEnabled(false);
    for (QPushButton* button : command_buttons_) button->setEnabled(false);
    // Indexed by the value of Entry, so the order must match the enumeration: Search is 1 and
    // gives "Search Terminal".
    const char* captions[] = {"", "Search Terminal", "Add Terminal", "Delete Terminal"};
    entry_panel_->setTitle(QLatin1String(captions[static_cast<int>(entry)]));
    // A deletion starts from the terminal shown as selected; search and add start empty.
    entry_name_field_->setText(entry == Entry::Delete ? selected_terminal_panel_->text()
                                                      : QString());
    add_fields_->setVisible(entry == Entry::Add);
    if (entry == Entry::Add) {
        for (QLineEdit* field : {entry_number_field_, entry_cable_field_, entry_notes_field_})
            field->clear();
        // The first option of each group, V- and QRB100, is the starting choice, whatever the last
        // addition used.
        cable_type_options_->show(0);
        qrb_options_->show(0);
    }
    entry_panel_->show();
    entry_name_field_->setFocus();
}

// Undoes start_entry() after a finished entry as well as after Escape.
void TerminalDialog::end_entry() {
    entry_ = Entry::None;
    entry_panel_->hide();
    // Without a catalogue file the lists stay hidden, as read_list() leaves them.
    const bool listed = QFileInfo::exists(catalogue_path());
    for (QListWidget* list : lists()) list->setVisible(listed);
    list_scroll_bar_->show();
    notes_frame_->show();
    for (QLabel* header : column_headers_) header->show();
    special_frame_->setEnabled(true);
    for (QPushButton* button : command_buttons_) button->setEnabled(true);
    // The choice may have changed while the lists were hidden.
    scroll_to_chosen();
}

// Search and delete get the name trimmed and in capitals, so " abc " becomes "ABC"; run_add()
// reads the fields itself. Each run returns false only when the input needs correcting. A missing
// file or a failed write returns true, since other words in the panel would not help.
void TerminalDialog::entry_ok() {
    const QString name = entry_name_field_->text().trimmed().toUpper();
    bool done = true;
    switch (entry_) {
        case Entry::Search:
            done = run_search(name);
            break;
        case Entry::Add:
            done = run_add();
            break;
        case Entry::Delete:
            done = run_delete(name);
            break;
        case Entry::None:
            return;
    }
    // A refused entry keeps the panel, and what was typed, for correction.
    if (done) end_entry();
}

bool TerminalDialog::run_search(const QString& text) {
    const QString title = QStringLiteral("Search 'terminal'");
    if (text.isEmpty()) {
        prompt_.tell(QStringLiteral("Search Terminal"),
                     QStringLiteral("You must enter a terminal !"), PromptIcon::None);
        return false;
    }
    // Searches the file as it is now, not the rows in records_.
    const auto lines = read_catalogue_lines(catalogue_path());
    if (!lines) {
        prompt_.tell(title, kCatalogueMissing, PromptIcon::None);
        return true;
    }
    const QList<int> found = matching_entries(*lines, text);
    if (found.isEmpty()) {
        prompt_.beep();
        prompt_.tell(title, text + QStringLiteral(" not found !!"), PromptIcon::None);
        return true;
    }
    QStringList entries;
    for (const QString& line : *lines)
        if (is_entry_line(line)) entries << line;
    for (int entry : found) {
        // The panels are filled from the file's own line first, because select_row() does nothing
        // for a row beyond records_, as when the file has grown since it was shown.
        show_selected(split_entry(entries[entry]));
        special_options_->show(std::nullopt);
        select_row(entry);
        // "No" ends the search with this match selected; "Yes" goes on to the next. After the last
        // match "Yes" leads to the message below, and that match stays selected.
        if (!prompt_.ask_yes_no(QStringLiteral("Search 'Terminal'"),
                                QStringLiteral("Search another Terminal ?."), PromptIcon::None))
            return true;
    }
    prompt_.beep();
    prompt_.tell(title, QStringLiteral("No more matches !!"), PromptIcon::Warning);
    return true;
}

// Works in three steps: compose the entry from the fields, prepare the addition and ask its
// question, then write. Only a refused composition keeps the panel open.
bool TerminalDialog::run_add() {
    const QString title = QStringLiteral("Add Terminal");
    const auto entry =
        compose_entry({entry_name_field_->text(), entry_number_field_->text(),
                       entry_cable_field_->text(), cable_type_options_->checkedId() == 0,
                       qrb_options_->checkedId() == 1, entry_notes_field_->text()});
    if (!entry) {
        prompt_.tell(title, entry.reason(), PromptIcon::None);
        return false;
    }
    if (!QFileInfo::exists(catalogue_path())) {
        prompt_.tell(title, kCatalogueMissing, PromptIcon::None);
        return true;
    }
    const auto addition = prepare_addition(folders_.catalogue, *entry);
    // Taken once, before the question, so that the write and the change shown carry the same date
    // even if midnight passes while the question is open.
    const QDate today = QDate::currentDate();
    // A failed preparation asks nothing, and its reason goes through the same message as a failed
    // write.
    const bool overwrite = addition && confirm(addition->question);
    const Status written =
        addition ? finish_addition(*addition, today, overwrite) : Status(addition.failure());
    if (!written) {
        prompt_.beep();
        prompt_.tell(title,
                     QStringLiteral("The catalogue could not be written.\r") + written.reason());
        return true;
    }
    // Set before the rows follow, because they are preselected by this name. It is split from the
    // composed entry, so it is spelled the way the list will show it.
    state_.terminal_name = split_entry(*entry).name;
    // Given the same date and answer as the write, so the rows mirror the file; if they no longer
    // match what the edit read, the whole file is read again.
    if (!follow_change(addition_change(*addition, today, overwrite))) read_list(Preselect::Name);
    return true;
}

// Tells three outcomes apart: a failure, true for an entry deleted, and false for none deleted,
// which passes without a message.
bool TerminalDialog::run_delete(const QString& name) {
    const QString title = QStringLiteral("Delete Terminal");
    if (name.isEmpty()) {
        prompt_.tell(title, QStringLiteral("You must enter a terminal !"), PromptIcon::None);
        return false;
    }
    const auto deletion = prepare_deletion(folders_.catalogue, name);
    const QDate today = QDate::currentDate();
    const bool confirmed = deletion && confirm(deletion->question);
    const Result<bool> deleted =
        deletion ? finish_deletion(*deletion, today, confirmed) : Result<bool>(deletion.failure());
    if (!deleted) {
        // A missing file gets its own words and no beep; other failures give the reason.
        const bool missing = !QFileInfo::exists(catalogue_path());
        if (!missing) prompt_.beep();
        prompt_.tell(
            title,
            missing ? kCatalogueMissing
                    : QStringLiteral("The catalogue could not be written.\r") + deleted.reason(),
            missing ? PromptIcon::None : PromptIcon::Error);
        return true;
    }
    if (*deleted) {
        prompt_.beep();
        prompt_.tell(title,
                     QStringLiteral("Terminal: ") + name + QStringLiteral("\ralready deleted !"),
                     PromptIcon::Warning);
        // Checked before follow_change(), which drops the current row. With the name cleared,
        // preselect_row() chooses nothing.
        const QListWidgetItem* current = name_list_->currentItem();
        if (current && current->text() == name) state_.terminal_name.clear();
    }
    if (!follow_change(deletion_change(*deletion, today, confirmed))) read_list(Preselect::Name);
    return true;
}

// No question and the answer "No" both give false, so callers need not tell them apart.
bool TerminalDialog::confirm(const std::optional<Confirmation>& question) {
    if (!question) return false;
    if (question->beep) prompt_.beep();
    return prompt_.ask_yes_no(question->title, question->text, PromptIcon::None);
}

// --- Printing and the word-processor list ---------------------------------------

void TerminalDialog::print_list() {
    const QString title = QStringLiteral("Printing Base Station CONNECTION list");
    QPrinter printer(QPrinter::HighResolution);
    // Stays empty when a printer is installed, and that is how the code below tells paper from
    // PDF.
    QString pdf_name;
    if (windows_.printer_installed()) {
        if (!windows_.printer_setup(printer)) return;
    } else {
        pdf_name = pdf_name_without_printer(prompt_, title, QStringLiteral("list"),
                                            QStringLiteral("Save the CONNECTION list as PDF"),
                                            QStringLiteral("Connection list.pdf"));
        if (pdf_name.isEmpty()) return;
    }
    // Read from the file only after the printer or PDF name is settled, so cancelling costs no
    // reading.
    const auto catalogue = read_catalogue(catalogue_path());
    if (!catalogue) {
        prompt_.beep();
        prompt_.tell(title, QStringLiteral("'Terminal.txt' not found !!"), PromptIcon::Error);
        return;
    }
    BusyCursor busy;
    if (pdf_name.isEmpty()) {
        // A printer that fails or is cancelled ends the printing without a word.
        (void)print_connection_list(printer, *catalogue);
        return;
    }
    // The same drawing function serves both ways; here it draws on the printer that
    // print_to_pdf_file() passes in. Success is silent, while a failure is told with the file's
    // name.
    const Status written =
        print_to_pdf_file(printer, pdf_name, [&catalogue](QPrinter& pdf_printer) {
            return print_connection_list(pdf_printer, *catalogue);
        });
    if (written) return;
    prompt_.beep();
    prompt_.tell(title, pdf_not_written_text(pdf_name, written.reason()));
}

void TerminalDialog::convert_list() {
    const QString filter = QStringLiteral("Terminal file (*.txt)|*.txt");
    // The extension is settled before the existence test, so the overwrite question is about the
    // very name that gets written. An empty name ends the command.
    const QString target = with_filter_extension(
        prompt_.save_file_name_as(filter,
                                  QStringLiteral("Convert terminal list for word proccessing"),
                                  kWordListFileName),
        filter);
    if (target.isEmpty()) return;
    if (QFileInfo::exists(target)) {
        prompt_.beep();
        if (!prompt_.ask_yes_no(QStringLiteral("File conversion for word proccessing"),
                                QStringLiteral("The file ") + QDir::toNativeSeparators(target) +
                                    QStringLiteral("\r\n already exists. Do you want overwrite ?"),
                                PromptIcon::Error))
            return;
    }
    const QString title = QStringLiteral("Word conversion");
    // Converts from the catalogue file itself, not from the rows shown. The native separators are
    // for the messages only; the file is written under the target name as it stands.
    if (Status written = write_word_list(catalogue_path(), target); !written) {
        prompt_.beep();
        prompt_.tell(title, QStringLiteral("The file ") + QDir::toNativeSeparators(target) +
                                QStringLiteral(" could not be written.\r") + written.reason());
        return;
    }
    prompt_.beep();
    prompt_.tell(title, QStringLiteral("Conversion completed !"), PromptIcon::Information);
}

}  // namespace quayline
