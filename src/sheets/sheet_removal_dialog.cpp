/*
 * Lists the sheet folders recorded during a run and deletes them from disk, one at a time or all
 * together. Both buttons go through removed(), which hands the folder to remove_sheet_folder and
 * reduces its outcome to whether the click may go on. Removing one folder keeps the dialog open
 * and takes its row away; removing all closes the dialog once the last folder is gone.
 */
#include "sheets/sheet_removal_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "sheets/sheet_removal.h"
#include "toolkit/dialog_controls.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

#ifdef Q_OS_WIN
const QString kBrowserShown = QStringLiteral("the 'Microsoft Internet Explorer'");
#else
const QString kBrowserShown = QStringLiteral("the web browser");
#endif

}  // namespace

SheetRemovalDialog::SheetRemovalDialog(const QStringList& recorded_folders,
                                       const QString& program_folder, Prompt& prompt,
                                       QWidget* parent)
    : QDialog(parent), program_folder_(program_folder), prompt_(prompt) {
    setObjectName(QStringLiteral("sheet_removal_dialog"));
    setWindowTitle(QStringLiteral("Remove HTML Files"));

    // The message's lines are joined with CR, as the program's messages are.
    const QString message =
        QStringLiteral("The following folders have been generated when running ") + kBrowserShown +
        QLatin1Char('\r') +
        QStringLiteral("If you are not going to use them, you can remove them.");
    // The label needs LF to break its lines. replace() changes the string it is called on, hence
    // the copy of the const message.
    message_label_ = make_label(this, QStringLiteral("message_label"),
                                QString(message).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    folder_list_ = new QListWidget(this);
    folder_list_->setObjectName(QStringLiteral("folder_list"));
    // A folder recorded twice gets one row; a second row would point at a folder already removed.
    folder_list_->addItems(distinct_sheet_folders(recorded_folders));
    remove_button_ = make_button(this, "remove_button", QStringLiteral("&Remove"));
    remove_all_button_ = make_button(this, "remove_all_button", QStringLiteral("Remove &All"));

    auto* root = new QVBoxLayout(this);
    root->addWidget(message_label_);
    root->addWidget(folder_list_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(remove_button_);
    buttons->addWidget(remove_all_button_);
    root->addLayout(buttons);
    // Room for the folders' full paths.
    setMinimumSize(560, 300);
    center_on_screen(this);

    connect(remove_button_, &QPushButton::clicked, this, &SheetRemovalDialog::remove_selected);
    connect(remove_all_button_, &QPushButton::clicked, this, &SheetRemovalDialog::remove_all);
}

void SheetRemovalDialog::remove_selected() {
    QListWidgetItem* item = folder_list_->currentItem();
    // The current item need not be selected: a list can have a current row with no selection, and
    // that must not delete anything.
    if (!item || !item->isSelected()) {
        prompt_.tell(QStringLiteral("Remove Html Code"),
                     QStringLiteral("You must select an item from the list."),
                     PromptIcon::Information);
        return;
    }
    if (!removed(item->text())) return;
    // takeItem hands the item over to the caller, so it has to be deleted here. The row goes only
    // after the folder was removed.
    delete folder_list_->takeItem(folder_list_->row(item));
    // Moving to the first row lets repeated clicks work through the list.
    if (folder_list_->count() > 0) folder_list_->setCurrentRow(0);
}

bool SheetRemovalDialog::removed(const QString& folder) {
    // Three outcomes come back: a failure with a reason, which is shown, Stopped, which ends the
    // click without a message, and Removed.
    const Result<SheetRemoval> r = remove_sheet_folder(program_folder_, folder);
    if (!r) {
        // A link kept the folder: said, as it will not go away by itself.
        prompt_.beep();
        prompt_.tell(QStringLiteral("Remove Html Code"),
                     sheet_removal_failure_text(folder, r.failure()));
        return false;
    }
    return *r == SheetRemoval::Removed;
}

void SheetRemovalDialog::remove_all() {
    for (int i = 0; i < folder_list_->count(); ++i)
        if (!removed(folder_list_->item(i)->text()))
            return;  // the click ends at the folder that failed
    // Reached when each folder was removed, and at once when the list is empty.
    accept();
}

}  // namespace quayline
