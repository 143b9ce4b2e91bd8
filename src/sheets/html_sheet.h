#pragma once

#include <QByteArray>
#include <QString>

#include "core/result.h"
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

// Creates the sheet folder one level at a time, or empties it of its ".HTM",
// ".BMP" and ".GIF" files; gives its path. A symbolic link on the way from
// the program folder, or among the files to delete, fails before anything
// is created or deleted through it, naming the link.
Result<QString> prepare_sheet_folder(const QString& program_folder, const SheetPage& page);
// Copies the logo "Mainqrb2.gif" from the program folder; a missing logo is skipped.
Status copy_sheet_logo(const QString& program_folder, const QString& folder);
// The eight pictures (blank ones for hidden positions) and the HTML page,
// every write checked: a file cut short (a full disk) fails the page. A
// failure names the file; Failure::Kind::PermissionDenied when it was
// refused, Failure::Kind::BadInput for a link at a file's name.
Status write_sheet_files(const QString& folder, const SheetPage& page);

inline const QString kSheetLogoName = QStringLiteral("Mainqrb2.gif");

}  // namespace quayline
