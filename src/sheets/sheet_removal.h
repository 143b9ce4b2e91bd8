#pragma once

#include <QString>
#include <QStringList>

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
// file" of it finds nothing to delete.
SheetRemoval remove_sheet_folder(const QString& program_folder, const QString& folder);

}  // namespace quayline
