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
constexpr double kFooterMm = 24.0;  // the page label and the closing rule
constexpr double kBarTopMm = 4.0;   // from the top of a position
constexpr double kCaptionGapMm = 2.0;
constexpr double kCaptionHeightMm = 6.0;

int symbol_modules(const Code128Symbol& s) {
    int modules = 0;
    for (std::uint8_t w : s.widths) modules += w;
    return modules;
}

double column_width(const QSizeF& page_mm) { return (page_mm.width() - 2 * kMarginMm) / 2; }

// Paints in millimetres on a PDF page of the writer's resolution.
class PagePainter {
public:
    PagePainter(QPainter& painter, const QPdfWriter& pdf)
        : p_(painter), per_mm_(pdf.resolution() / 25.4) {}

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

void draw_page(PagePainter& out, const QSizeF& page_mm, const SheetHeader& header,
               const ComposedPage& page, const std::vector<Code128Symbol>& symbols) {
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
        const double w = out.text(left, y, kHeaderLineMm, caption, label, QColor(0, 0, 255));
        out.text(left + w + 2, y, kHeaderLineMm, text, value);
        y += kHeaderLineMm;
    }
    y += 2;
    out.rule(left, right, y);
    y += 4;

    const double column = column_width(page_mm);
    const double row = (page_mm.height() - kMarginMm - kFooterMm - y) / kSheetRows;
    const QFont caption = sheet_font(10, false);
    for (const PagePosition& p : page.positions) {
        const double x = left + (p.position / kSheetRows) * column;
        const double top = y + (p.position % kSheetRows) * row + kBarTopMm;
        out.symbol(symbols[static_cast<std::size_t>(p.command)], x + column / 2, top);
        out.text(x, top + kPdfBarHeightMm + kCaptionGapMm, kCaptionHeightMm, p.caption, caption,
                 Qt::black, Qt::AlignHCenter | Qt::AlignTop, column);
    }
    y += kSheetRows * row + 4;
    out.text(left, y, 8, page.label, sheet_font(12, false), Qt::black,
             Qt::AlignHCenter | Qt::AlignVCenter, right - left);
    y += 10;
    out.rule(left, right, y);
}

}  // namespace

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
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4;
}

Status write_pdf_sheet(const QString& path, const QStringList& commands, const SheetHeader& header,
                       QPageSize::PageSizeId paper) {
    std::vector<Code128Symbol> symbols;
    symbols.reserve(static_cast<std::size_t>(commands.size()));
    for (const QString& command : commands) {
        Result<Code128Symbol> s = command_symbol(command);
        if (!s)
            return Failure{command + QStringLiteral(": ") + s.reason(), Failure::Kind::BadInput,
                           path, 0};
        if (pdf_symbol_width(*s) > column_width(QPageSize(paper).size(QPageSize::Millimeter)))
            return Failure{command + QStringLiteral(": too long for a column of the page"),
                           Failure::Kind::BadInput, path, 0};
        symbols.push_back(std::move(*s));
    }

    // Drawn in memory first: the PDF writer takes a short write for a whole
    // one, so the file is written here, every write checked.
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&drawn);
        pdf.setPageSize(QPageSize(paper));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(kTitle);
        pdf.setCreator(QStringLiteral("Quayline"));
        const QSizeF page_mm = QPageSize(paper).size(QPageSize::Millimeter);

        QPainter painter;
        if (!painter.begin(&pdf))
            return file_failure(path, QStringLiteral("the PDF could not be started"),
                                refused_or_failed(refused_by_system(path)));
        PagePainter out(painter, pdf);
        bool first = true;
        for (const ComposedPage& page : compose_sheet_pages(commands)) {
            if (!first) pdf.newPage();
            first = false;
            draw_page(out, page_mm, header, page, symbols);
        }
        painter.end();
    }

    // The old file is replaced only once the new one is whole.
    Status saved = write_output_file(path, drawn.data());
    if (!saved && !saved.failure().is(Failure::Kind::BadInput))
        return file_failure(path, saved.reason(), refused_or_failed(refused_by_system(path)));
    return saved;
}

}  // namespace quayline
