#include "sheets/sheet_pages.h"

#include "sheets/barcode_data.h"

namespace quayline {

std::vector<ComposedPage> compose_sheet_pages(const QStringList& commands) {
    const int count = sheet_page_count(static_cast<int>(commands.size()));
    std::vector<ComposedPage> pages;
    pages.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < commands.size(); ++i) {
        const int position = i % kSheetPositions;
        if (position == 0) {
            const int number = static_cast<int>(pages.size()) + 1;
            pages.push_back({number, sheet_page_label(number, count), {}});
        }
        pages.back().positions.push_back({position, i, command_barcode(commands[i]).caption});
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
    for (const PagePosition& p : page.positions) {
        SheetPosition& position = out.positions[static_cast<std::size_t>(p.position)];
        position.shown = true;
        position.caption = p.caption;
    }
    return out;
}

int sheet_page_count(int commands) {
    return commands / kSheetPositions + (commands % kSheetPositions != 0 ? 1 : 0);
}

QString sheet_page_label(int page, int count) {
    return QStringLiteral("-  %1 of %2 -").arg(page).arg(count);
}

QString sheet_date_text(const QDate& date) { return date.toString(QStringLiteral("MM-dd-yyyy")); }

}  // namespace quayline
