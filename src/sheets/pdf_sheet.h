#pragma once

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "base/result.h"
#include "sheets/code128.h"
#include "sheets/sheet_pages.h"

namespace quayline {

// The barcodes of a PDF sheet are drawn as vectors, so that they print
// sharp at any resolution: each bar a filled rectangle a whole number of
// modules wide, with a quiet zone on either side.
constexpr double kPdfModuleMm = 0.33;
constexpr int kPdfQuietZoneModules = 10;
constexpr double kPdfBarHeightMm = 10.0;

// The bars of a symbol in millimetres, its first bar's left edge at `left`:
// every edge a whole number of modules from it.
std::vector<QRectF> pdf_bars(const Code128Symbol& symbol, double left, double top);
// The width of a symbol with its quiet zones, in millimetres.
double pdf_symbol_width(const Code128Symbol& symbol);

// The paper a sheet is printed on where the user is: Letter where the locale
// measures in inches, A4 elsewhere.
QPageSize::PageSizeId local_paper();

// What the printed pages of a sheet hold: its commands, and the caption of
// each as the pages show it (numbered_captions: place, caption, value).
struct PrintedSheet {
    QStringList commands;
    QStringList captions;
    SheetHeader header;
};

// The line under every page's header.
inline const QString kScanOrderLine =
    QStringLiteral("Scan the barcodes in the order of their numbers.");
// The footer's page count: "page 2 of 3".
QString printed_page_text(int page, int count);
// The footer's other line: customer, sheet name, date and configuration
// file, those that are not empty, apart.
QString printed_footer_text(const SheetHeader& header);

// Paints every page of a sheet on a device set to its paper, whose origin
// is the paper's corner: per page, in the order and with the content of the
// HTML pages, the title, the customer, the sheet name and the date, the line
// on the scan order, the two columns of four barcodes each with its caption,
// the page label, and the footer; the texts are real text. A command that
// gives no barcode, or one too long for its column with its quiet zones,
// fails the whole before anything is painted.
Status paint_sheet(QPagedPaintDevice& device, const PrintedSheet& sheet);

// The same pages as one PDF file; a failure leaves the file as it was, and
// the file is replaced only once complete.
Status write_pdf_sheet(const QString& path, const PrintedSheet& sheet, QPageSize::PageSizeId paper);

}  // namespace quayline
