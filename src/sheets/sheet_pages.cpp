/*
 * Splits a sheet's command list into pages and turns each page into data ready to show or write.
 * compose_sheet_pages settles which command lands where and keeps its index in the list;
 * sheet_page puts that layout under the header's texts; drawn_sheet_page adds the pictures, using
 * the index to find the command again. The functions share no state: what one returns is handed to
 * the next.
 */
#include "sheets/sheet_pages.h"

#include <QFileInfo>
#include <algorithm>

#include "sheets/barcode_data.h"
#include "sheets/barcode_picture.h"

namespace quayline {

std::vector<ComposedPage> compose_sheet_pages(const QStringList& commands) {
    const int count = sheet_page_count(static_cast<int>(commands.size()));
    std::vector<ComposedPage> pages;
    pages.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < commands.size(); ++i) {
        const int position = i % kSheetPositions;
        // With nine commands, index 8 gives position 0 and opens page 2, which then holds a single
        // entry. An empty list gives no pages.
        if (position == 0) {
            const int number = static_cast<int>(pages.size()) + 1;
            pages.push_back({number, sheet_page_label(number, count), {}, count});
            pages.back().positions.reserve(kSheetPositions);
        }
        pages.back().positions.push_back({position, i, command_caption(commands[i])});
    }
    return pages;
}

SheetPage sheet_page(const SheetHeader& header, const ComposedPage& page) {
    SheetPage out;
    out.customer = header.customer;
    out.sheet_name = header.sheet_name;
    out.date = header.date;
    out.page_label = page.label;
    out.page_number = page.number;
    out.page_count = page.count;
    for (const PagePosition& p : page.positions) {
        // Positions the page leaves out keep the defaults of SheetPosition, so they stay not
        // shown.
        SheetPosition& position = out.positions[static_cast<std::size_t>(p.position)];
        position.shown = true;
        position.caption = p.caption;
    }
    return out;
}

Result<SheetPage> drawn_sheet_page(const SheetHeader& header, const ComposedPage& page,
                                   const QStringList& commands) {
    SheetPage out = sheet_page(header, page);
    for (const PagePosition& p : page.positions) {
        // The index is into the list the page was composed from, so the same list must be passed
        // here.
        const QString& command = commands[p.command];
        const Result<Code128Symbol> symbol = command_symbol(command);
        // The first command without a symbol ends the page, and the pictures drawn before it are
        // dropped with it.
        if (!symbol)
            return failure(command + QStringLiteral(": ") + symbol.reason(), symbol.failure().kind);
        out.positions[static_cast<std::size_t>(p.position)].picture =
            code128_bmp_bytes(*symbol, kProgrammingModuleWidth, kProgrammingBarHeight);
    }
    return out;
}

int widest_sheet_picture(const QStringList& commands) {
    int widest = 0;
    // Only the symbols' lengths count: none is drawn.
    for (const QString& command : commands) {
        // Without a length the blank picture's width counts instead. An empty list leaves the
        // result at 0.
        const std::optional<int> data_chars = command_symbol_length(command);
        widest = std::max(widest, data_chars
                                      ? code128_picture_width(*data_chars, kProgrammingModuleWidth)
                                      : kBlankPictureWidth);
    }
    return widest;
}

int sheet_page_count(int commands) {
    // 9 commands give 1 + 1 = 2 pages, 16 give 2 + 0 = 2.
    return commands / kSheetPositions + (commands % kSheetPositions != 0 ? 1 : 0);
}

QString sheet_page_label(int page, int count) {
    return QStringLiteral("-  %1 of %2 -").arg(QString::number(page), QString::number(count));
}

QString sheet_date_text(const QDate& date) { return date.toString(QStringLiteral("MM-dd-yyyy")); }

QString config_file_text(const QString& path, bool changed_since_saved) {
    if (path.isEmpty()) return QStringLiteral("no configuration file");
    QString name = QFileInfo(path).fileName();
    if (changed_since_saved) name += QStringLiteral(" (with unsaved changes)");
    return name;
}

}  // namespace quayline
