/*
 * Draws a sheet of barcodes as a PDF, two columns to a page. All commands are turned into symbols
 * and measured before painting starts, so one that cannot be printed fails the whole sheet instead
 * of leaving a gap. Each composed page is then laid out in millimetres, and a small painter class
 * converts these to device units. The document is built in memory and reaches the output file only
 * when it is complete.
 */
#include "sheets/pdf_sheet.h"

#include <QBuffer>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include "core/file_failure.h"
#include "core/whole_file.h"
#include "sheets/barcode_data.h"

namespace quayline {

namespace {

const QString kTitle = QStringLiteral("BASE STATION CONFIGURATION SHEET");

constexpr double kMarginMm = 15.0;
constexpr double kTitleHeightMm = 12.0;
constexpr double kHeaderLineMm = 8.0;
constexpr double kScanOrderLineMm = 7.0;
constexpr double kFooterMm = 30.0;  // the page label, the closing rule and the footer
constexpr double kBarTopMm = 4.0;   // from the top of a position
constexpr double kCaptionGapMm = 2.0;
constexpr double kCaptionHeightMm = 10.0;  // two lines, for a long caption with its value

// The widths count bars and gaps alike, so the sum is the full length of the symbol without its
// quiet zones.
int symbol_modules(const Code128Symbol& s) {
    int modules = 0;
    for (std::uint8_t w : s.widths) modules += w;
    return modules;
}

// On A4, 210 mm less two margins of 15 leaves 180, so a column is 90 mm wide.
double column_width(const QSizeF& page_mm) { return (page_mm.width() - 2 * kMarginMm) / 2; }

// Paints in millimetres on a page of the device's resolution.
class PagePainter {
public:
    // One scale serves both directions, which takes equal resolution across and down. At 254 dpi a
    // millimetre is 10 units.
    PagePainter(QPainter& painter, const QPaintDevice& device)
        : p_(painter), per_mm_(device.logicalDpiX() / 25.4) {}

    double mm(double v) const { return v * per_mm_; }
    QRectF rect(double x, double y, double w, double h) const {
        return {mm(x), mm(y), mm(w), mm(h)};
    }

    // Draws `text` from (x, y) and gives the width it took, in millimetres.
    double text(double x, double y, double height, const QString& text, const QFont& font,
                const QColor& colour = Qt::black, int align = Qt::AlignLeft | Qt::AlignVCenter,
                double width = 0) {
        p_.setFont(font);
        p_.setPen(colour);
        QRectF used;
        // Without a width the box is 1000 mm wide, which suits text set from the left; centred or
        // right-aligned text needs a real width or it lands off the page.
        const QRectF box = rect(x, y, width > 0 ? width : 1000, height);
        p_.drawText(box, align, text, &used);
        return used.width() / per_mm_;
    }

    void rule(double x0, double x1, double y) {
        p_.setPen(QPen(Qt::black, mm(0.3)));
        p_.drawLine(QPointF(mm(x0), mm(y)), QPointF(mm(x1), mm(y)));
    }

    // The symbol centred on `centre`, bars from `top`.
    void symbol(const Code128Symbol& s, double centre, double top) {
        // Centres the bars alone: a symbol of 100 modules starts 50 modules left of the centre.
        // The quiet zones are simply left blank on both sides.
        const double left = centre - symbol_modules(s) * kPdfModuleMm / 2;
        for (const QRectF& bar : pdf_bars(s, left, top))
            p_.fillRect(rect(bar.x(), bar.y(), bar.width(), bar.height()), Qt::black);
    }

private:
    QPainter& p_;
    double per_mm_;
};

QFont sheet_font(double points, bool bold, bool italic = false) {
    QFont f(QStringLiteral("sans-serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    // No ligatures: "fi" stays two letters that a search or a copy finds.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Expects one symbol for each command, in the order of the sheet's commands, because a position
// refers to its symbol by index. The variable y moves down the page in millimetres, and each block
// adds its own height.
void draw_page(PagePainter& out, const QSizeF& page_mm, const PrintedSheet& sheet,
               const ComposedPage& page, const std::vector<Code128Symbol>& symbols) {
    const SheetHeader& header = sheet.header;
    const double left = kMarginMm;
    const double right = page_mm.width() - kMarginMm;
    double y = kMarginMm;

    out.text(left, y, kTitleHeightMm, kTitle, sheet_font(18, true, true));
    y += kTitleHeightMm;
    out.rule(left, right, y);
    y += 3;

    QFont label = sheet_font(13, true, true);
    label.setUnderline(true);
    const QFont value = sheet_font(13, true);
    const std::pair<QString, QString> lines[] = {{QStringLiteral("Customer:"), header.customer},
                                                 {QStringLiteral("Sheet Name:"), header.sheet_name},
                                                 {QStringLiteral("Date:"), header.date}};
    for (const auto& [caption, text] : lines) {
        // The measured width of the caption places the value 2 mm after it, so the values do not
        // share one left edge.
        const double w = out.text(left, y, kHeaderLineMm, caption, label, QColor(0, 0, 255));
        out.text(left + w + 2, y, kHeaderLineMm, text, value);
        y += kHeaderLineMm;
    }
    y += 2;
    out.rule(left, right, y);
    y += 2;
    out.text(left, y, kScanOrderLineMm, kScanOrderLine, sheet_font(11, true));
    y += kScanOrderLineMm + 2;

    const double column = column_width(page_mm);
    // The rows share what the header and footer leave. On A4 the header ends at y = 67, so 297 -
    // 15 - 30 - 67 = 185 mm is divided among them.
    const double row = (page_mm.height() - kMarginMm - kFooterMm - y) / kSheetRows;
    const QFont caption = sheet_font(10, false);
    for (const PagePosition& p : page.positions) {
        // Positions run down the left column first, then down the right: with 5 rows, position 7
        // would be the third place in the second column.
        const double x = left + (p.position / kSheetRows) * column;
        const double top = y + (p.position % kSheetRows) * row + kBarTopMm;
        out.symbol(symbols[static_cast<std::size_t>(p.command)], x + column / 2, top);
        // A caption given for this command in the sheet wins over the composed one. The box stays
        // 2 mm inside the column on each side, so neighbouring captions do not touch.
        out.text(x + 2, top + kPdfBarHeightMm + kCaptionGapMm, kCaptionHeightMm,
                 sheet.captions.value(p.command, p.caption), caption, Qt::black,
                 Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, column - 4);
    }
    // On A4 the rows end at 252, the label box runs from 256 to 264, the rule is at 266 and the
    // footer ends at 274, clear of the bottom margin at 282.
    y += kSheetRows * row + 4;
    out.text(left, y, 8, page.label, sheet_font(12, false), Qt::black,
             Qt::AlignHCenter | Qt::AlignVCenter, right - left);
    y += 10;
    out.rule(left, right, y);
    y += 2;
    const QFont footer = sheet_font(9, false);
    const QString page_text = printed_page_text(page.number, page.count);
    out.text(left, y, 6, page_text, footer, Qt::black, Qt::AlignRight | Qt::AlignVCenter,
             right - left);
    // Shares its line with the page number on the right; the 30 mm taken off the width are left
    // for that number.
    out.text(left, y, 6, printed_footer_text(header), footer, Qt::black,
             Qt::AlignLeft | Qt::AlignVCenter, right - left - 30);
}

// Every command's symbol, or why one cannot stand on the page.
Result<std::vector<Code128Symbol>> sheet_symbols(const QStringList& commands,
                                                 const QSizeF& page_mm) {
    std::vector<Code128Symbol> symbols;
    symbols.reserve(static_cast<std::size_t>(commands.size()));
    for (const QString& command : commands) {
        Result<Code128Symbol> s = command_symbol(command);
        if (!s)
            return failure(command + QStringLiteral(": ") + s.reason(), Failure::Kind::BadInput);
        // Measured with both quiet zones, so a symbol that fits also keeps its blank edges within
        // its column.
        if (pdf_symbol_width(*s) > column_width(page_mm))
            return failure(command + QStringLiteral(": too long for a column of the page"),
                           Failure::Kind::BadInput);
        // Appended in command order, which draw_page relies on when it looks symbols up by index.
        symbols.push_back(std::move(*s));
    }
    return symbols;
}

}  // namespace

// Widths alternate between bar and gap, starting with a bar. Widths 2, 1, 1 give a bar 2 modules
// wide at the left edge and one 1 module wide that starts 3 modules in. Positions come from the
// running module count, so rounding does not add up along the symbol.
std::vector<QRectF> pdf_bars(const Code128Symbol& symbol, double left, double top) {
    std::vector<QRectF> bars;
    int at = 0;  // modules from the left edge
    for (std::size_t i = 0; i < symbol.widths.size(); ++i) {
        if (i % 2 == 0)  // bars stand at even positions
            bars.emplace_back(left + at * kPdfModuleMm, top, symbol.widths[i] * kPdfModuleMm,
                              kPdfBarHeightMm);
        at += symbol.widths[i];
    }
    return bars;
}

double pdf_symbol_width(const Code128Symbol& symbol) {
    return (symbol_modules(symbol) + 2 * kPdfQuietZoneModules) * kPdfModuleMm;
}

QPageSize::PageSizeId local_paper() {
    // Only the US system selects Letter; the metric and the UK imperial systems both get A4.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4;
}

QString printed_page_text(int page, int count) {
    return QStringLiteral("page %1 of %2").arg(page).arg(count);
}

QString printed_footer_text(const SheetHeader& header) {
    QStringList parts;
    // Blank parts are left out together with their separator: customer "A", no sheet name and date
    // "1 May" give "A  |  1 May".
    for (const QString& part :
         {header.customer, header.sheet_name, header.date, header.config_file})
        if (!part.trimmed().isEmpty()) parts << part;
    return parts.join(QStringLiteral("  |  "));
}

// Lays out against the full page and adds its own margins, so the device must have zero page
// margins or everything would be shifted by them.
Status paint_sheet(QPagedPaintDevice& device, const PrintedSheet& sheet) {
    const QSizeF page_mm = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Done before the painter begins, so a bad command is reported without a page having been
    // started.
    const Result<std::vector<Code128Symbol>> symbols = sheet_symbols(sheet.commands, page_mm);
    if (!symbols) return symbols.failure();

    QPainter painter;
    if (!painter.begin(&device)) return failure(QStringLiteral("the pages could not be started"));
    PagePainter out(painter, device);
    bool first = true;
    for (const ComposedPage& page : compose_sheet_pages(sheet.commands)) {
        // The device already stands on its first page after begin, so a new one is asked for only
        // between pages; otherwise the document would open with an empty sheet.
        if (!first) device.newPage();
        first = false;
        draw_page(out, page_mm, sheet, page, *symbols);
    }
    painter.end();
    return {};
}

Status write_pdf_sheet(const QString& path, const PrintedSheet& sheet,
                       QPageSize::PageSizeId paper) {
    // Drawn in memory first: the PDF writer takes a short write for a whole
    // one, so the file is written here, every write checked.
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read below, while the buffer
        // outlives the writer that points to it.
        QPdfWriter pdf(&drawn);
        pdf.setPageSize(QPageSize(paper));
        // Puts the painter's origin at the corner of the paper; the visible margin comes from
        // kMarginMm alone.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(kTitle);
        pdf.setCreator(QStringLiteral("Quayline"));
        if (Status painted = paint_sheet(pdf, sheet); !painted) {
            // A command that cannot be printed keeps its kind and reason and only gains the path.
            // Other failures here are classed by whether the system refuses the path.
            if (painted.failure().is(Failure::Kind::BadInput))
                return Failure{painted.reason(), Failure::Kind::BadInput, path, 0};
            return file_failure(path, QStringLiteral("the PDF could not be started"),
                                refused_or_failed(refused_by_system(path)));
        }
    }

    // The old file is replaced only once the new one is whole.
    Status saved = write_output_file(path, drawn.data());
    // BadInput passes through unchanged; any other failure is rebuilt with the path and marked as
    // refused or failed, so the caller can tell the two apart.
    if (!saved && !saved.failure().is(Failure::Kind::BadInput))
        return file_failure(path, saved.reason(), refused_or_failed(refused_by_system(path)));
    return saved;
}

}  // namespace quayline
