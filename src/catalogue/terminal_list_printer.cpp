/*
 * Prints the terminal catalogue as a ruled table with a title, a date line and numbered pages.
 * print_connection_list opens the painter, works out the scale from the printer's resolution and
 * walks the records, starting a page whenever one is full. The draw functions place everything in
 * millimetres through Page, which turns them into printer dots and shrinks text that is too wide
 * for its column.
 */
#include "catalogue/terminal_list_printer.h"

#include <QPainter>
#include <QPrinter>

namespace quayline {

namespace {

// Column edges and centres of the table, in millimetres.
constexpr double kLeft = 10, kTop = 20, kBandBottom = 30, kMargin = 10;
// Each value is the right edge of one column and the left edge of the next, and the last column
// runs to the page margin.
constexpr double kNameRight = 85, kTagRight = 105, kCableRight = 120, kNumberRight = 130;
// The tag, cable and number are centred, so these are column middles: the cable column runs from
// 105 to 120, giving 112.5. The name and the notes start 2 mm inside their columns.
constexpr double kNameX = 12, kTagX = 95, kCableX = 112.5, kNumberX = 125, kNotesX = 132;
// Row k has its middle at 35 + 5k, so row 0 takes 32.5 to 37.5, just below the heading band, and
// row 9 lies around 80.
constexpr double kFirstRowMiddle = 35, kRowPitch = 5;
constexpr double kBandPen = 0.6, kThinPen = 0.2;

// Draws in millimetres on a painter it does not own, which must outlive it. Other code need not
// know the resolution, as each method multiplies by k_.
class Page {
public:
    Page(QPainter& p, double dots_per_mm, double w, double h)
        : p_(p), k_(dots_per_mm), w_(w), h_(h) {}

    double w() const { return w_; }
    double h() const { return h_; }

    // Points are not multiplied by k_: the painter already sizes them for the printer's
    // resolution.
    void font(double points, bool bold) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(points);
        f.setBold(bold);
        p_.setFont(f);
    }
    void pen(double mm) { p_.setPen(QPen(Qt::black, mm * k_)); }
    void line(double x1, double y1, double x2, double y2) {
        p_.drawLine(QPointF(x1 * k_, y1 * k_), QPointF(x2 * k_, y2 * k_));
    }
    void rect(double x1, double y1, double x2, double y2) {
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(QRectF(QPointF(x1 * k_, y1 * k_), QPointF(x2 * k_, y2 * k_)));
    }
    // Text whose middle (or top) is at y: left-aligned from x or centred on x.
    // Text wider than `room` millimetres is set smaller so that it stays in its column.
    void text(double x, double y, const QString& s, Qt::Alignment h, double room = 0,
              bool top = false) {
        // Put back at the end, so a text set smaller does not shrink the next one.
        const QFont font = p_.font();
        const double width = p_.fontMetrics().horizontalAdvance(s) / k_;
        if (room > 0 && width > room) {
            QFont smaller = font;
            // Width goes roughly with size: 12 points taking 90 mm where 72 are free become 12 *
            // 72 / 90 = 9.6 points. With `room` 0 the size is left alone.
            smaller.setPointSizeF(font.pointSizeF() * room / width);
            p_.setFont(smaller);
        }
        // A rectangle of no height at y: the text's middle (or top) lies on it.
        constexpr double kSpan = 200;
        // For centred text the 200 mm span starts 100 mm left of x, so that its middle falls on x.
        const double left = h == Qt::AlignLeft ? x : x - kSpan / 2;
        p_.drawText(QRectF(left * k_, y * k_, kSpan * k_, 0),
                    h | (top ? Qt::AlignTop : Qt::AlignVCenter) | Qt::TextDontClip, s);
        p_.setFont(font);
    }

private:
    QPainter& p_;
    double k_;
    double w_, h_;
};

void draw_frame(Page& page, const QString& date_line) {
    page.font(24, true);
    page.text(page.w() / 2, 10, QStringLiteral("Base Station CONNECTION LIST"), Qt::AlignHCenter,
              page.w());
    page.font(12, true);
    page.text(page.w() / 2, 14, date_line, Qt::AlignHCenter, page.w(), true);
    const double right = page.w() - kMargin, bottom = page.h() - kMargin;
    page.pen(kThinPen);
    page.rect(kLeft, kTop, right, bottom);
    // The band comes after the thin outer frame and covers its top edge with the thicker pen.
    page.pen(kBandPen);
    page.rect(kLeft, kTop, right, kBandBottom);
    // Each column line is drawn in two parts, thick through the heading band and thin down through
    // the rows.
    for (double x : {kNameRight, kTagRight, kCableRight, kNumberRight}) {
        page.pen(kBandPen);
        page.line(x, kTop, x, kBandBottom);
        page.pen(kThinPen);
        page.line(x, kBandBottom, x, bottom);
    }
    // One millimetre of each column is kept free, so the name heading may take 85 - 10 - 1 = 74
    // mm.
    constexpr double kGap = 1;
    page.text((kLeft + kNameRight) / 2, 25, QStringLiteral("PC or TERMINAL Model"),
              Qt::AlignHCenter, kNameRight - kLeft - kGap);
    page.text(kTagX, 25, QStringLiteral("Base"), Qt::AlignHCenter, kTagRight - kNameRight - kGap);
    page.text(kCableX, 25, QStringLiteral("CABLE"), Qt::AlignHCenter,
              kCableRight - kTagRight - kGap);
    page.text(kNumberX, 25, QStringLiteral("NUM."), Qt::AlignHCenter,
              kNumberRight - kCableRight - kGap);
    page.text((kNumberRight + right) / 2, 25, QStringLiteral("NOTES"), Qt::AlignHCenter,
              right - kNumberRight - kGap);
}

// k counts rows within the page, from 0, not records in the catalogue.
void draw_row(Page& page, int k, const TerminalRecord& r) {
    const double y = kFirstRowMiddle + kRowPitch * k;
    const TerminalNotes notes = split_notes(r.rest);
    page.font(12, false);
    constexpr double kGap = 1;
    // Left-aligned text has room only from its start to the edge, here 85 - 12 - 1 = 72 mm, while
    // the centred columns can use their whole width less the gap.
    page.text(kNameX, y, r.name, Qt::AlignLeft, kNameRight - kNameX - kGap);
    page.text(kTagX, y, notes.tag, Qt::AlignHCenter, kTagRight - kNameRight - kGap);
    page.text(kCableX, y, r.cable, Qt::AlignHCenter, kCableRight - kTagRight - kGap);
    page.text(kNumberX, y, r.number, Qt::AlignHCenter, kNumberRight - kCableRight - kGap);
    // The notes as the window shows them: the technical-note mark ("*01")
    // is the file's, not the reader's.
    page.font(6, false);
    page.text(kNotesX, y, notes.text, Qt::AlignLeft, page.w() - kMargin - kNotesX - kGap);
}

void draw_footer(Page& page, int number) {
    page.font(12, false);
    page.text(page.w() / 2, page.h() - 5, QStringLiteral("- %1 -").arg(number), Qt::AlignHCenter);
}

}  // namespace

Status print_connection_list(QPrinter& printer, const TerminalCatalogue& catalogue) {
    QPainter painter;
    if (!painter.begin(&printer))
        return failure(QStringLiteral("The printer could not be started."));
    // Dots per millimetre: at 600 dots an inch, 600 / 25.4 is about 23.6.
    const double k = printer.resolution() / 25.4;
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    // The page's size is that of the printable area, so its margins are counted from that area and
    // not from the paper's edge.
    Page page(painter, k, area.width() / k, area.height() / k);
    const QString date_line = printed_date_line(catalogue.last_updated);
    // A printer that makes the copies itself gets the list once; otherwise the list is drawn again
    // for each copy.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    // On failure the painter is ended here, so the callers only have to return.
    const auto next_page = [&] {
        if (printer.newPage()) return true;
        painter.end();
        return false;
    };
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0 && !next_page()) return failure(QStringLiteral("The printer stopped."));
        // Page numbers start again at 1 in every copy.
        int number = 1;
        draw_frame(page, date_line);
        // An empty catalogue skips this loop and still gives one page, with its frame and the
        // footer "- 1 -".
        for (int i = 0; i < catalogue.records.size(); ++i) {
            const int row = i % kPrintedRowsPerPage;
            // A page is closed only when another record needs room, so a list that exactly fills
            // its last page leaves no blank one after it. Record 0 is excluded because its page
            // already has a frame.
            if (i > 0 && row == 0) {
                draw_footer(page, number++);
                if (!next_page()) return failure(QStringLiteral("The printer stopped."));
                draw_frame(page, date_line);
            }
            draw_row(page, row, catalogue.records[i]);
        }
        // The loop puts a footer only on pages that are followed by another, so the last page of
        // the copy gets its footer here.
        draw_footer(page, number);
    }
    painter.end();
    return {};
}

}  // namespace quayline
