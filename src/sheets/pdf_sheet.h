#pragma once

#include <QPageSize>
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

// Every page of a sheet as one PDF file: per page, in the order and with the
// content of the HTML pages, the title, the customer, the sheet name and the
// date, the two columns of four barcodes with their captions, and the page
// label; the texts are real text. A command that gives no barcode, or one too
// long for its column with its quiet zones, fails the whole before the file
// is touched; the file is replaced only once complete.
Status write_pdf_sheet(const QString& path, const QStringList& commands, const SheetHeader& header,
                       QPageSize::PageSizeId paper);

}  // namespace quayline
