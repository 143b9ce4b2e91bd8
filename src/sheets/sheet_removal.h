#pragma once

#include <QString>
#include <QStringList>

#include "base/result.h"

namespace quayline {

// Each recorded sheet folder once, in recording order.
QStringList distinct_sheet_folders(const QStringList& recorded);

enum class SheetRemoval {
    Removed,  // the files, the folder and, when it became empty, the customer folder
    Stopped,  // a step failed; what follows it was not done
};

// Removes a sheet folder CUSTOMER/SHEET_n below the program folder: its
// files, then the folder, then the customer folder when nothing else is in
// it. A folder outside the program folder, or not of that shape, is never
// touched. A folder without files stops the removal, as deleting "every
// file" of it finds nothing to delete. A symbolic link at the customer
// folder, the sheet folder or among its files fails, naming the link,
// before anything is deleted: the user is to be told.
Result<SheetRemoval> remove_sheet_folder(const QString& program_folder, const QString& folder);

// What the user is told, under the title "Remove Html Code", when a folder
// was not removed for `failure`.
QString sheet_removal_failure_text(const QString& folder, const Failure& failure);

}  // namespace quayline
