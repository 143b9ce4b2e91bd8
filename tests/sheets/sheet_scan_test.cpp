// Every barcode the tool draws must scan: the pictures go through a real
// barcode reader (zbarimg) and must give back their command's data.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include "sheet_test_support.h"
#include "sheets/barcode_data.h"
#include "sheets/barcode_picture.h"

namespace quayline {
namespace {

// What a reader makes of a picture as it comes off the printer: the one-pixel
// modules enlarged, and the white page around the picture's narrow margins.
QString scan(const QString& bitmap, const QString& work_folder) {
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (reader.isEmpty()) {
        ADD_FAILURE() << "zbarimg is missing: tools/install-deps.sh installs zbar-tools";
        return {};
    }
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
    QProcess zbar;
    zbar.start(reader, {QStringLiteral("-q"), QStringLiteral("--raw"), png});
    EXPECT_TRUE(zbar.waitForFinished(20000));
    QString out = QString::fromLatin1(zbar.readAllStandardOutput());
    if (out.endsWith(QLatin1Char('\n'))) out.chop(1);
    return out;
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
        sheet.findChild<QPushButton*>(QStringLiteral("Cmd_Prt_Sheet_Word"))->click();
    });
    const QStringList& commands = state.lst_bar_prt;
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
