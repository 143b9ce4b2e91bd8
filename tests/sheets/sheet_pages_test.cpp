#include "sheets/sheet_pages.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

QStringList preambles(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("4,%1,65,1,Preamble %2|").arg(2 + i).arg(i + 1);
    return out;
}

TEST(SheetPages, commandsGoEightToAPageInListOrder) {
    const struct {
        int commands;
        std::vector<int> per_page;
    } cases[] = {{0, {}}, {1, {1}}, {8, {8}}, {9, {8, 1}}, {17, {8, 8, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commands);
        const auto pages = compose_sheet_pages(preambles(c.commands));
        ASSERT_EQ(pages.size(), c.per_page.size());
        int command = 0;
        for (std::size_t n = 0; n < pages.size(); ++n) {
            EXPECT_EQ(pages[n].number, static_cast<int>(n) + 1);
            EXPECT_EQ(pages[n].label,
                      sheet_page_label(static_cast<int>(n) + 1, static_cast<int>(pages.size())));
            ASSERT_EQ(static_cast<int>(pages[n].positions.size()), c.per_page[n]);
            for (int p = 0; p < c.per_page[n]; ++p, ++command) {
                EXPECT_EQ(pages[n].positions[p].position, p);
                EXPECT_EQ(pages[n].positions[p].command, command);
                EXPECT_EQ(pages[n].positions[p].caption,
                          QStringLiteral("Preamble %1").arg(command + 1));
            }
        }
    }
}

TEST(SheetPages, aPageTakesTheHeaderAndShowsOnlyItsCommands) {
    const auto pages = compose_sheet_pages(preambles(10));
    const SheetPage page = sheet_page(
        {QStringLiteral("acme"), QStringLiteral("North"), QStringLiteral("03-07-2026")}, pages[1]);
    EXPECT_EQ(page.customer, QStringLiteral("acme"));
    EXPECT_EQ(page.sheet_name, QStringLiteral("North"));
    EXPECT_EQ(page.date, QStringLiteral("03-07-2026"));
    EXPECT_EQ(page.page_label, QStringLiteral("-  2 of 2 -"));
    EXPECT_EQ(page.page_number, 2);
    for (int p = 0; p < kSheetPositions; ++p) EXPECT_EQ(page.positions[p].shown, p < 2) << p;
    EXPECT_EQ(page.positions[1].caption, QStringLiteral("Preamble 10"));
}

}  // namespace
}  // namespace quayline
