#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "base/result.h"
#include "platform/file_lock.h"
#include "sheets/sheet_pages.h"

namespace quayline {

// `line` with its first "%1" replaced by `text`.
QString fill_placeholder(const QString& text, const QString& line);

// The folder a customer's sheets go in: "NoCustomer" for an empty text, else
// the text in upper case made safe as one folder name (no separators, no
// "..", no characters file systems refuse).
QString customer_folder_name(const QString& customer);
// program folder / CUSTOMER / SHEET_n
QString sheet_folder_path(const QString& program_folder, const QString& customer, int page);
// "SHEET_n.HTM" and "BARkSheetn.BMP" (k = position + 1).
QString sheet_html_name(int page);
QString sheet_picture_name(int position, int page);

// The page's HTML: the forty-line template, CR LF line ends, ISO-8859-1. The
// customer, sheet name and captions are escaped.
QByteArray html_sheet_bytes(const SheetPage& page);

// Takes the customer's sheet folder for this run, creating it below the
// program folder one level at a time: two runs writing the same customer's
// sheets take turns, the second waiting up to `wait_ms` for the first, and
// failing with a clear reason after. What a run killed before left behind
// (a page folder it had not yet put in place) is cleared once the folder is
// taken. The lock goes with the returned object.
Result<std::unique_ptr<FileLock>> lock_sheet_folder(const QString& program_folder,
                                                    const QString& customer, int wait_ms = 10000);

// Writes a page whole into its folder CUSTOMER/SHEET_n and gives the
// folder's path: the eight pictures (blank ones for hidden positions), the
// logo when `logo` holds one, and the page are written into a new folder
// beside it, which then takes the page folder's place in one step, so the
// folder is never seen with a file cut short (a full disk, a kill) nor with
// old and new files mixed. What the earlier page had there is removed,
// except files of other kinds than pages and pictures. A symbolic link on
// the way from the program folder, or at one of the earlier page's files,
// fails before anything is written, naming the link. A failure names the
// file at fault by its name in the page folder; Failure::Kind::PermissionDenied
// when it was refused.
Result<QString> write_sheet_page(const QString& program_folder, const SheetPage& page,
                                 const QByteArray& logo = {});

// Removes what an earlier, longer sheet of the customer left beyond the
// last page of this one: the folders SHEET_n with n above `page_count`,
// their pages and pictures, then each folder when nothing else is in it.
// A symbolic link among them fails, naming it, before it is removed.
Status remove_later_sheet_pages(const QString& program_folder, const QString& customer,
                                int page_count);

// The logo "Mainqrb2.gif" of the program folder, empty when there is none.
Result<QByteArray> read_sheet_logo(const QString& program_folder);

inline const QString kSheetLogoName = QStringLiteral("Mainqrb2.gif");
// Held in the customer folder while a run writes its sheets.
inline const QString kSheetLockName = QStringLiteral(".quayline-sheets.lock");

}  // namespace quayline
