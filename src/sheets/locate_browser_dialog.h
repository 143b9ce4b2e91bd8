#pragma once

#include <QDialog>

#include "base/prompt.h"
#include "sheets/html_sheet_writer.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quayline {

// Asks where the web browser is when the settings file does not lead to it,
// and stores the answer in "ExplorerPath.ini" in the program folder. It has
// no result of its own; there is no Cancel.
class LocateBrowserDialog : public QDialog {
    Q_OBJECT
public:
    LocateBrowserDialog(const QString& locate_result, const QString& locate_exe_name,
                        const QString& program_folder, const QString& start_folder, Prompt& prompt,
                        QWidget* parent = nullptr);

    void reject() override {}  // no close box, no Escape

    // The folder shown in the folder list.
    QString current_folder() const { return folder_; }
    // Moves the folder list and the file list to `folder`.
    void change_folder(const QString& folder);
    // Moves the folder list to a drive's root; a drive that cannot be read
    // is told to the user and the list stays where it was.
    void change_drive(const QString& drive);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fill_lists();
    void ok_clicked();

    Prompt& prompt_;
    QString program_folder_;
    QString folder_;
    QLabel* not_found_label_ = nullptr;
    QLineEdit* path_text_ = nullptr;
    QLineEdit* file_name_text_ = nullptr;
    QListWidget* file_list_ = nullptr;
    QComboBox* drive_list_ = nullptr;
    QListWidget* folder_list_ = nullptr;
    QPushButton* ok_button_ = nullptr;
};

// The program's way of asking for the browser: the dialog above, modal over
// the window that has the input, starting in the default browser folder.
class DialogBrowserLocator : public BrowserLocator {
public:
    DialogBrowserLocator(const QString& program_folder, Prompt& prompt)
        : program_folder_(program_folder), prompt_(prompt) {}
    void locate_browser(const QString& display_name, const QString& exe_name) override;

private:
    QString program_folder_;
    Prompt& prompt_;
};

}  // namespace quayline
