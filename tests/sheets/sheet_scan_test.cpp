// Every barcode the tool draws must scan: the pictures go through a real
// barcode reader (zbarimg) and must give back their command's data.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "sheet_test_support.h"
#include "sheets/barcode_data.h"
#include "sheets/barcode_picture.h"
#include "sheets/command_list.h"
#include "sheets/command_words.h"
#include "sheets/pdf_sheet.h"
#include "support/pdf_barcodes.h"
#include "support/poppler.h"

namespace quayline {
namespace {

// What a reader makes of a picture as it comes off the printer: the one-pixel
// modules enlarged, and the white page around the picture's narrow margins.
QString scan(const QString& bitmap, const QString& work_folder) {
    const QImage picture(bitmap);
    EXPECT_FALSE(picture.isNull()) << bitmap.toStdString();
    constexpr int kScale = 3, kPage = 40;
    QImage paper(picture.width() * kScale + 2 * kPage, picture.height() * kScale + 2 * kPage,
                 QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter p(&paper);
        p.drawImage(QRect(kPage, kPage, picture.width() * kScale, picture.height() * kScale),
                    picture);
    }
    const QString png = QDir(work_folder).filePath(QStringLiteral("scan.png"));
    paper.save(png);
    return test::read_code128(png).join(QLatin1Char('\n'));
}

// Every Code 128 symbol a reader finds on a whole page, sorted.
QStringList scan_page(const QString& picture) {
    QStringList found = test::read_code128(picture);
    found.sort();
    return found;
}

// The configuration of the full-sheet tests: every kind of command, system
// function, bit changes, byte writes with every nibble character,
// substitutions, masks, RS485 framing; three pages.
void fill_full_sheet(AppState& state) {
    const std::pair<int, int> cells[] = {
        {0x00, 0x9A}, {0x02, 0xFF}, {0x03, 0x3C}, {0x04, 0xDE},        {0x12, 0x0B},
        {0x13, 0x48}, {0x15, 0xFF}, {0x17, 0x6D}, {0x1E, 0xC6},        {0x26, 0x3C},
        {0x28, 0x8C}, {0x2D, 0x7F}, {0x31, 0x05}, {0x32, 0x80 | 0x24}, {0x36, 0x80}};
    for (const auto& [address, value] : cells) state.cfg_image.set(address, value);
    const int masks[] = {0, 1, 3, 128, 2, 176, 254, 254, 254, 254, 254, 255};
    for (int i = 0; i < 12; ++i) state.cfg_image.set(91 + i, masks[i]);
    state.cfg_size = 103;
}

class SheetScan : public test::SheetRun {};

TEST_F(SheetScan, everyBarcodeOfAFullSheetScansAsItsCommand) {
    // Every kind of command: system function, bit changes, byte writes with
    // every nibble character, substitutions, masks, RS485 framing.
    const std::pair<int, int> cells[] = {
        {0x00, 0x9A}, {0x02, 0xFF}, {0x03, 0x3C}, {0x04, 0xDE},        {0x12, 0x0B},
        {0x13, 0x48}, {0x15, 0xFF}, {0x17, 0x6D}, {0x1E, 0xC6},        {0x26, 0x3C},
        {0x28, 0x8C}, {0x2D, 0x7F}, {0x31, 0x05}, {0x32, 0x80 | 0x24}, {0x36, 0x80}};
    for (const auto& [address, value] : cells) state.cfg_image.set(address, value);
    const int masks[] = {0, 1, 3, 128, 2, 176, 254, 254, 254, 254, 254, 255};
    for (int i = 0; i < 12; ++i) state.cfg_image.set(91 + i, masks[i]);
    state.cfg_size = 103;

    const auto pages = run(customer(QStringLiteral("scan")), [](PrintConfigurationWindow& sheet) {
        sheet.findChild<QPushButton*>(QStringLiteral("html_sheet_button"))->click();
    });
    const QStringList& commands = state.printed_commands;
    ASSERT_GE(commands.size(), 17);  // three pages at least
    ASSERT_EQ(static_cast<int>(pages.size()), sheet_page_count(static_cast<int>(commands.size())));

    for (int i = 0; i < commands.size(); ++i) {
        const int page = i / 8 + 1;
        const QString bitmap = QDir(program()).filePath(QStringLiteral("SCAN/SHEET_%1/").arg(page) +
                                                        sheet_picture_name(i % 8, page));
        const QString expected = command_barcode(commands[i]).barcode.value();
        EXPECT_EQ(scan(bitmap, dir.path(QString())), expected) << commands[i].toStdString();
    }
}

class PdfSheetScan : public SheetScan {
protected:
    // Three pages: the first and the last ten commands of the full sheet.
    QStringList sheet_commands() {
        fill_full_sheet(state);
        QStringList commands = build_command_list(state.cfg_image, state.cfg_size);
        apply_sheet_options(commands, false, rs485_print_options(state.cfg_image));
        return commands.mid(0, 10) + commands.mid(commands.size() - 10);
    }
};

TEST_F(PdfSheetScan, everyBarcodeOfEveryPageScansAt200And600DpiAndTheTextsAreText) {
    const QStringList commands = sheet_commands();
    const QStringList captions = numbered_captions(commands, state.cfg_image, state.rs485_mode);
    const auto pages = compose_sheet_pages(commands);
    ASSERT_EQ(pages.size(), 3u);
    const SheetHeader header{QStringLiteral("Acme & Sons"), QStringLiteral("North line"),
                             QStringLiteral("03-07-2026"), QStringLiteral("north.cfg")};
    const struct {
        QPageSize::PageSizeId paper;
        const char* size;
        std::vector<int> dpis;
    } runs[] = {{QPageSize::A4, "(A4)", {200, 600}}, {QPageSize::Letter, "(letter)", {200}}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.size);
        const QString pdf = dir.path(QStringLiteral("sheet.pdf"));
        ASSERT_TRUE(write_pdf_sheet(pdf, {commands, captions, header}, run.paper).ok());
        EXPECT_TRUE(
            test::pdf_info(pdf, QStringLiteral("Page size")).endsWith(QLatin1String(run.size)));
        EXPECT_EQ(test::pdf_info(pdf, QStringLiteral("Pages")), QStringLiteral("3"));

        for (int dpi : run.dpis) {
            const QString prefix = dir.path(QStringLiteral("r%1").arg(dpi));
            test::run_poppler(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                               QStringLiteral("-png"), pdf, prefix});
            for (const ComposedPage& page : pages) {
                QStringList expected;
                for (const PagePosition& p : page.positions)
                    expected << command_barcode(commands[p.command]).barcode.value();
                expected.sort();
                EXPECT_EQ(scan_page(prefix + QStringLiteral("-%1.png").arg(page.number)), expected)
                    << "page " << page.number << " at " << dpi << " dpi";
            }
            // The barcode over each number is the command of that place in the list.
            std::map<int, QString> expected_numbers;
            for (int i = 0; i < commands.size(); ++i)
                expected_numbers[i + 1] = command_barcode(commands[i]).barcode.value();
            EXPECT_EQ(test::numbered_barcodes(pdf, dpi, dir.path(QString())), expected_numbers)
                << dpi << " dpi";
        }

        for (const ComposedPage& page : pages) {
            const QString n = QString::number(page.number);
            // In the page's layout: read as a stream, the page label's closing
            // dash would join the footer as a hyphen.
            const QString text =
                test::run_poppler(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                   QStringLiteral("-l"), n, pdf, QStringLiteral("-")})
                    .simplified();
            for (const char* fixed : {"BASE STATION CONFIGURATION SHEET", "Customer: Acme & Sons",
                                      "Sheet Name: North line", "Date: 03-07-2026",
                                      "Scan the barcodes in the order of their numbers.",
                                      "Acme & Sons | North line | 03-07-2026 | north.cfg"})
                EXPECT_TRUE(text.contains(QLatin1String(fixed)))
                    << fixed << " on page " << page.number;
            EXPECT_TRUE(text.contains(page.label.simplified())) << page.number;
            EXPECT_TRUE(text.contains(QStringLiteral("page %1 of 3").arg(page.number)));
            // Every caption of the page, numbered over the whole sheet, with its value.
            for (const PagePosition& p : page.positions)
                EXPECT_TRUE(text.contains(captions[p.command]))
                    << captions[p.command].toStdString();
        }
    }
    // Values in words where a command sets one, as the dialogs name them.
    EXPECT_EQ(captions[3], QStringLiteral("4. Terminal number: 154"));
    EXPECT_TRUE(captions.contains(QStringLiteral("11. Mask data 1: 0x02")))
        << captions.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PdfSheetScan, aCommandWithoutABarcodeLeavesTheFileAsItWas) {
    const QString pdf = dir.write(QStringLiteral("sheet.pdf"), "earlier");
    QStringList commands = sheet_commands();
    for (const QString& bad :
         {QStringLiteral("1,300,223,0,Too far|"), QStringLiteral("A,tab\there,Odd|"),
          QStringLiteral("A,") + QString(60, QLatin1Char('9')) + QStringLiteral(",Long|")}) {
        SCOPED_TRACE(bad.toStdString());
        QStringList with_bad = commands;
        with_bad.insert(9, bad);
        const Status written = write_pdf_sheet(pdf, {with_bad, with_bad, {}}, QPageSize::A4);
        ASSERT_FALSE(written.ok());
        EXPECT_TRUE(written.reason().startsWith(bad + QStringLiteral(": ")))
            << written.reason().toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("sheet.pdf")), QByteArray("earlier"));
    }
}

TEST(PdfSheet, barsAreWholeModulesTallEnoughFromTheLeftEdge) {
    // "AB": Start B, A, B, check 102, stop, as module strings.
    const std::string modules = std::string("11010010000") + "10100011000" + "10001011000" +
                                "11110101110" + "1100011101011";
    const double left = 20.0, top = 50.0;
    std::string drawn(modules.size(), '0');
    for (const QRectF& bar : pdf_bars(*encode_code128(QStringLiteral("AB")), left, top)) {
        const double from = (bar.left() - left) / kPdfModuleMm, width = bar.width() / kPdfModuleMm;
        EXPECT_NEAR(from, std::round(from), 1e-9);
        EXPECT_NEAR(width, std::round(width), 1e-9);
        EXPECT_GE(bar.height(), 8.0);
        EXPECT_EQ(bar.top(), top);
        for (int m = 0; m < std::lround(width); ++m) drawn[std::lround(from) + m] = '1';
    }
    EXPECT_EQ(drawn, modules);
    EXPECT_NEAR(pdf_symbol_width(*encode_code128(QStringLiteral("AB"))),
                (modules.size() + 20) * kPdfModuleMm, 1e-9);
}

TEST(Code128Scan, everyCodeSetBCharacterScans) {
    test::TempFiles dir;
    QString all;
    for (int c = 32; c <= 126; ++c) all += QChar(c);
    for (int at = 0; at < all.size(); at += 8) {
        const QString text = all.mid(at, 8);
        const QString file = dir.path(QStringLiteral("c.bmp"));
        ASSERT_TRUE(render_code128(text, 1, 27, file).ok());
        EXPECT_EQ(scan(file, dir.path(QString())), text) << text.toStdString();
    }
}

}  // namespace
}  // namespace quayline
