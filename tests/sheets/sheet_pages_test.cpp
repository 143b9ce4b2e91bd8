/*
 * Checks how a list of command strings becomes printable sheet pages. compose_sheet_pages splits
 * the list into pages of numbered positions, sheet_page adds the header to one of them, and
 * drawn_sheet_page also draws the bar code pictures, in memory. Positions refer to commands by
 * index into the list, so the drawing step needs the same list that was composed. The last test
 * covers the width of the widest picture.
 */
#include "sheets/sheet_pages.h"

#include <gtest/gtest.h>

#include "sheets/barcode_picture.h"

namespace quayline {
namespace {

// Builds n distinct commands whose captions count from 1. The first is "4,2,65,1,Preamble 1|", so
// a caption reveals which list entry ended up in a position.
QStringList preambles(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("4,%1,65,1,Preamble %2|").arg(2 + i).arg(i + 1);
    return out;
}

TEST(SheetPages, commandsGoEightToAPageInListOrder) {
    // The counts sit around the page limit: 8 fills one page, 9 starts a second with one command,
    // and 0 gives no page at all rather than a blank one.
    const struct {
        int commands;
        std::vector<int> per_page;
    } cases[] = {{0, {}}, {1, {1}}, {8, {8}}, {9, {8, 1}}, {17, {8, 8, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commands);
        const auto pages = compose_sheet_pages(preambles(c.commands));
        ASSERT_EQ(pages.size(), c.per_page.size());
        // Runs on across pages while p restarts. With 9 commands, position 0 of page 2 must hold
        // command 8, captioned "Preamble 9".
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
        {QStringLiteral("acme"), QStringLiteral("North"), QStringLiteral("03-07-2026"), {}},
        pages[1]);
    EXPECT_EQ(page.customer, QStringLiteral("acme"));
    EXPECT_EQ(page.sheet_name, QStringLiteral("North"));
    EXPECT_EQ(page.date, QStringLiteral("03-07-2026"));
    EXPECT_EQ(page.page_label, QStringLiteral("-  2 of 2 -"));
    EXPECT_EQ(page.page_number, 2);
    // Ten commands leave two for the second page, list entries 8 and 9, so positions 0 and 1 are
    // shown and the rest stay hidden.
    for (int p = 0; p < kSheetPositions; ++p) EXPECT_EQ(page.positions[p].shown, p < 2) << p;
    EXPECT_EQ(page.positions[1].caption, QStringLiteral("Preamble 10"));
}

TEST(SheetPages, pagesAreDrawnInMemoryAndACommandWithoutAPictureFailsItsPage) {
    QStringList commands = preambles(3);
    const SheetHeader header{QStringLiteral("acme"), {}, {}, {}};
    Result<SheetPage> page = drawn_sheet_page(header, compose_sheet_pages(commands)[0], commands);
    ASSERT_TRUE(page.ok());
    // Position 2 holds "4,4,65,1,Preamble 3|", whose bar code must carry the text 404141. The
    // expected bytes are made with the same encoder and drawing functions.
    EXPECT_EQ(page->positions[2].picture,
              bmp_bytes(draw_code128(*encode_code128(QStringLiteral("404141")), 1, 27)));
    // Three commands use positions 0 to 2; an unused position has no picture and does not fail the
    // page.
    EXPECT_TRUE(page->positions[3].picture.isEmpty());

    for (const QString& bad :
         {QStringLiteral("1,300,223,0,Too far|"), QStringLiteral("9,1,2,3,Odd|"),
          QStringLiteral("A,tab\there,Odd|")}) {
        // Just the middle command is replaced, so its good neighbours show that one bad command
        // fails the whole page. The reason begins with that command's text.
        commands[1] = bad;
        page = drawn_sheet_page(header, compose_sheet_pages(commands)[0], commands);
        ASSERT_FALSE(page.ok()) << bad.toStdString();
        EXPECT_TRUE(page.reason().startsWith(bad + QStringLiteral(": ")))
            << page.reason().toStdString();
    }
    // The page still holds the result of the last round, whose data contains a tab; Code 128 set B
    // has no control characters.
    EXPECT_EQ(page.reason(),
              QStringLiteral("A,tab\there,Odd|: the data holds a character outside code set B"));
}

TEST(SheetPages, widestPictureOfASheet) {
    // A Code 128 symbol is 11 modules wide, so these widths are two and seven data symbols plus a
    // constant 45: 67 and 122. With both commands in the list, the larger one counts.
    EXPECT_EQ(widest_sheet_picture({QStringLiteral("0,0,Return to Default|")}), 11 * 2 + 45);
    EXPECT_EQ(widest_sheet_picture({QStringLiteral("0,0,Return to Default|"),
                                    QStringLiteral("1,38,223,0,MASTER TO SLAVE|")}),
              11 * 7 + 45);
    // A command that gives no picture shows a blank of the widest programming picture.
    EXPECT_EQ(widest_sheet_picture({QStringLiteral("1,300,223,0,Too far|")}), kBlankPictureWidth);
}

}  // namespace
}  // namespace quayline
