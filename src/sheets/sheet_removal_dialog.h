#pragma once

#include <QDialog>

#include "base/prompt.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace quayline {

// "Remove HTML Files": offered when the program ends, it lists the sheet
// folders written during the run and removes those the user picks. The
// program's list of recorded folders is left as it was.
class SheetRemovalDialog : public QDialog {
    Q_OBJECT
public:
    SheetRemovalDialog(const QStringList& recorded_folders, const QString& program_folder,
                       Prompt& prompt, QWidget* parent = nullptr);

private:
    void remove_selected();
    void remove_all();
    // Removes one folder; false when the click is to end there.
    bool removed(const QString& folder);

    QString program_folder_;
    Prompt& prompt_;
    QLabel* message_label_ = nullptr;
    QListWidget* folder_list_ = nullptr;
    QPushButton* remove_button_ = nullptr;
    QPushButton* remove_all_button_ = nullptr;
};

}  // namespace quayline
