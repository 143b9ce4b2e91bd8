#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>

namespace quayline {

constexpr int kSheetPositions = 8;  // 0..3 down the left column, 4..7 down the right

// One page of a sheet as the sheet window shows it.
struct SheetPosition {
    bool shown = false;
    QByteArray picture;  // a Windows bitmap file's bytes; unused when hidden
    QString caption;
};
struct SheetPage {
    QString customer;    // as typed
    QString sheet_name;
    QString date;
    QString page_label;
    int page_number = 1;
    std::array<SheetPosition, kSheetPositions> positions;
};

// Command count / 8, rounded up.
int sheet_page_count(int commands);
// "-  1 of 3 -": the numbers each take a leading blank.
QString sheet_page_label(int page, int count);
// "MM-dd-yyyy".
QString sheet_date_text(const QDate& date);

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

// The outcome of a step of the writer that touches files.
struct SheetFileResult {
    bool ok = true;
    bool permission_denied = false;
    QString path;   // what was being written
    QString error;  // the system's reason
};

// Creates the sheet folder, or empties it of its ".HTM", ".BMP" and ".GIF"
// files; `folder` receives its path.
SheetFileResult prepare_sheet_folder(const QString& program_folder, const SheetPage& page,
                                     QString& folder);
// Copies the logo "Mainqrb2.gif" from the program folder; a missing logo is skipped.
void copy_sheet_logo(const QString& program_folder, const QString& folder);
// The eight pictures (blank ones for hidden positions) and the HTML page.
SheetFileResult write_sheet_files(const QString& folder, const SheetPage& page);

inline const QString kSheetLogoName = QStringLiteral("Mainqrb2.gif");

}  // namespace quayline
