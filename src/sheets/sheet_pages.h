#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "base/result.h"

namespace quayline {

// A sheet shows its commands eight to a page: command i goes to position
// i mod 8, positions 0..3 down the left column and 4..7 down the right.
constexpr int kSheetPositions = 8;
constexpr int kSheetRows = kSheetPositions / 2;

// What the header dialog gives every page of a sheet.
struct SheetHeader {
    QString customer;  // as typed
    QString sheet_name;
    QString date;
    // The configuration file's name, for the printed pages' footer.
    QString config_file;
};

// One position of a page in use: which command it shows, and its caption.
struct PagePosition {
    int position = 0;
    int command = 0;  // index in the command list
    QString caption;
};

// One page of a sheet, before anything is drawn.
struct ComposedPage {
    int number = 1;  // counted from 1
    QString label;   // "-  1 of 3 -"
    std::vector<PagePosition> positions;
    int count = 1;  // of the whole sheet
};

// The pages of a command list, in order; a last page with fewer than eight
// commands leaves its other positions out.
std::vector<ComposedPage> compose_sheet_pages(const QStringList& commands);

// One page as the sheet window shows it and the writers take it.
struct SheetPosition {
    bool shown = false;
    QByteArray picture;  // a Windows bitmap file's bytes; empty when none was drawn
    QString caption;
};
struct SheetPage {
    QString customer;  // as typed
    QString sheet_name;
    QString date;
    QString page_label;
    int page_number = 1;
    int page_count = 1;  // of the whole sheet
    std::array<SheetPosition, kSheetPositions> positions;
};

// A composed page under the sheet's header, its positions shown with their
// captions; the pictures are the caller's to draw.
SheetPage sheet_page(const SheetHeader& header, const ComposedPage& page);
// The same with every picture drawn in memory. A command that gives no
// picture fails the page, and the reason names the command.
Result<SheetPage> drawn_sheet_page(const SheetHeader& header, const ComposedPage& page,
                                   const QStringList& commands);

// The width in pixels of the widest picture the sheet window shows for these
// commands; a command that gives no picture shows a blank one.
int widest_sheet_picture(const QStringList& commands);

// Command count / 8, rounded up.
int sheet_page_count(int commands);
// "-  1 of 3 -": the numbers each take a leading blank.
QString sheet_page_label(int page, int count);
// "MM-dd-yyyy".
QString sheet_date_text(const QDate& date);
// The configuration file as the printed pages name it: its name, noting
// changes not saved to it; "no configuration file" without one.
QString config_file_text(const QString& path, bool changed_since_saved);

}  // namespace quayline
