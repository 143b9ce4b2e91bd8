/*
 * Checks the Code 128 encoder, the picture drawn from a symbol and the bitmap file made from the
 * picture. Text goes through encode_code128 to character values and element widths, draw_code128
 * turns the widths into pixels, and render_code128 goes the whole way and writes the file. The
 * module strings at the top serve both an encoder test and a drawing test, which helps to tell
 * wrong widths from wrong drawing.
 */
#include "sheets/code128.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "sheets/barcode_picture.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

// Element widths as a module string, "1" for a bar module, "0" for a space.
std::string modules_of(const std::vector<std::uint8_t>& widths) {
    // Widths alternate between bar and space and start with a bar, so an even index is a bar: 2,
    // 1, 1, 2, 1, 4 comes out as "11010010000".
    std::string out;
    for (std::size_t i = 0; i < widths.size(); ++i)
        out += std::string(widths[i], i % 2 == 0 ? '1' : '0');
    return out;
}

// Named pieces of the symbology's table, written out independently.
const std::string kStartB = "11010010000";
// A set B value is the character code less 32, so "A", code 65, has value 33.
const std::string kA = "10100011000";  // value 33
const std::string kB = "10001011000";  // value 34
const std::string kValue102 = "11110101110";
// The stop pattern has 13 modules and ends in a bar, where the other characters have 11 and end in
// a space.
const std::string kStop = "1100011101011";

TEST(Code128, checkCharacterOfAB) {
    // 104 + 1 * 33 + 2 * 34 is 205, and 205 mod 103 is 102. The start character's 104 is added
    // without a position weight.
    EXPECT_EQ(code128_check_value(QStringLiteral("AB")), 102);
    const auto s = encode_code128(QStringLiteral("AB"));
    ASSERT_TRUE(s);
    // The values end with the check character; the stop pattern appears only in the widths.
    EXPECT_EQ(s->values, (std::vector<int>{104, 33, 34, 102}));
    EXPECT_EQ(modules_of(s->widths), kStartB + kA + kB + kValue102 + kStop);
}

// Positions count from 1, so swapping two differing neighbours changes the result. The sum for
// "00" is 152, which leaves 49, and the sum for "%FF%" is 319, which leaves 10.
TEST(Code128, checkValuesOfProgrammingData) {
    // (104 + sum i*v) mod 103, worked by hand.
    const std::pair<const char*, int> cases[] = {
        {"00", (104 + 16 + 2 * 16) % 103},
        {"%FF%", (104 + 5 + 2 * 38 + 3 * 38 + 4 * 5) % 103},
        {"1260=00", (104 + 17 + 2 * 18 + 3 * 22 + 4 * 16 + 5 * 29 + 6 * 16 + 7 * 16) % 103},
    };
    for (const auto& [text, check] : cases)
        EXPECT_EQ(code128_check_value(QString::fromLatin1(text)), check) << text;
}

// The accepted range runs from space to "~", both included. Tab lies below it, U+00E9 above it,
// and 0x7F is refused although it directly follows "~".
TEST(Code128, refusesEmptyTextAndCharactersOutsideSetB) {
    EXPECT_FALSE(encode_code128(QString()));
    EXPECT_FALSE(encode_code128(QStringLiteral("A\tB")));
    EXPECT_FALSE(encode_code128(QStringLiteral("A\x7F")));
    EXPECT_FALSE(encode_code128(QStringLiteral("\u00E9")));
    EXPECT_TRUE(encode_code128(QStringLiteral(" ~")));
}

class Code128Picture : public ::testing::Test {
protected:
    test::TempFiles dir;
};

// The 45 are the start and check characters at 11 modules each, the stop pattern at 13, and
// margins of 1 on the left and 9 on the right.
TEST_F(Code128Picture, widthIsElevenModulesPerCharacterPlus45) {
    for (int module_width : {1, 2, 3}) {
        for (int n = 1; n <= 9; ++n) {
            // Digits are not packed in pairs as set C would allow. Each of the n takes a whole
            // character, or the width would not grow by 11 modules per step.
            const auto s = encode_code128(QString(n, QLatin1Char('7')));
            const MonoPicture p = draw_code128(*s, module_width, 27);
            EXPECT_EQ(p.width, module_width * (11 * n + 45)) << n << " x " << module_width;
            EXPECT_EQ(p.height, 27 + kBarcodeTextLineHeight + 3);
        }
    }
    EXPECT_EQ(draw_code128(*encode_code128(QStringLiteral("12345678")), 1, 27).width, 133);
}

TEST_F(Code128Picture, barsFillRowsOneToHeightLessTwoWithMarginsOfOneAndNineModules) {
    const int mw = 2;
    const auto s = encode_code128(QStringLiteral("AB"));
    const MonoPicture p = draw_code128(*s, mw, 20);
    const std::string expected = kStartB + kA + kB + kValue102 + kStop;

    // Every row from 1 to height - 2 reads the module string, each module mw pixels wide.
    std::string row_expected(mw, '0');
    for (char m : expected) row_expected += std::string(mw, m);
    row_expected += std::string(9 * mw, '0');
    // For "AB" both sides are 2 * (11 * 2 + 45) = 134.
    ASSERT_EQ(static_cast<int>(row_expected.size()), p.width);
    // The bars run on through the height added for the text line, so just the first and the last
    // row are blank.
    for (int y = 0; y < p.height; ++y) {
        std::string row;
        for (int x = 0; x < p.width; ++x) row += p.at(x, y) ? '1' : '0';
        if (y == 0 || y >= p.height - 1)
            EXPECT_EQ(row, std::string(p.width, '0')) << "row " << y;
        else
            EXPECT_EQ(row, row_expected) << "row " << y;
    }
}

TEST_F(Code128Picture, writesAOneBitBitmapBottomUp) {
    const QString file = dir.path(QStringLiteral("BARCODE.BMP"));
    ASSERT_TRUE(render_code128(QStringLiteral("00"), 1, 27, file).ok());
    const QByteArray b = dir.read(QStringLiteral("BARCODE.BMP"));
    // Reads a little-endian number from its highest byte down. The cast to quint8 is needed
    // because a plain char may be signed, and 0xFF would then count as -1.
    auto le = [&](int at, int bytes) {
        quint32 v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v * 256 + static_cast<quint8>(b[at + i]);
        return v;
    };
    const int w = 11 * 2 + 45, h = 27 + kBarcodeTextLineHeight + 3;
    // Bitmap rows are padded to whole 32-bit words: 67 pixels need three words, which is 12 bytes.
    const int row_bytes = (w + 31) / 32 * 4;
    const int pixels = 14 + 40 + 8;  // headers and the two-colour palette
    ASSERT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(le(2, 4), static_cast<quint32>(b.size()));
    EXPECT_EQ(le(10, 4), static_cast<quint32>(pixels));
    EXPECT_EQ(le(18, 4), static_cast<quint32>(w));
    // A positive height in the header marks the rows as stored bottom-up.
    EXPECT_EQ(le(22, 4), static_cast<quint32>(h));
    EXPECT_EQ(le(28, 2), 1u);
    EXPECT_EQ(le(54, 4), 0x000000u);  // palette 0: black
    EXPECT_EQ(le(58, 4), 0xFFFFFFu);  // palette 1: white
    EXPECT_EQ(b.size(), pixels + row_bytes * h);
    // The file's first row is the picture's bottom row: white. Its second row
    // is the last bar row: the start character's first bar at x = 1, 2.
    EXPECT_EQ(static_cast<quint8>(b[pixels]), 0xFF);
    // The top three bits are x = 0 to 2: one white margin pixel as 1, then two black pixels as 0,
    // since the bits are palette indexes.
    EXPECT_EQ(static_cast<quint8>(b[pixels + row_bytes]) >> 5, 0b100u);
}

TEST_F(Code128Picture, bitmapsReadBackAsTheirPicture) {
    // Qt's own reader decodes the file; every pixel must be the picture's.
    for (int module_width : {1, 2, 3}) {
        for (const char* text : {"00", "%FF%", "1??00<3", "12345678", " ~"}) {
            SCOPED_TRACE(std::string(text) + " x " + std::to_string(module_width));
            const auto symbol = encode_code128(QString::fromLatin1(text));
            const MonoPicture picture = draw_code128(*symbol, module_width, 27);
            const QByteArray bytes = code128_bmp_bytes(*symbol, module_width, 27);
            // The direct way from symbol to bytes must agree with drawing first and converting
            // afterwards.
            EXPECT_EQ(bytes, bmp_bytes(picture));
            const QImage read = QImage::fromData(bytes, "BMP");
            ASSERT_EQ(read.size(), QSize(picture.width, picture.height));
            // Differences are counted and checked once, so a flipped or inverted picture gives one
            // failure and not one per pixel.
            int wrong = 0;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    wrong += (qGray(read.pixel(x, y)) == 0) != picture.at(x, y);
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(Code128Picture, emptyOrUnencodableTextLeavesAnEarlierFileAsItWas) {
    const QString file = dir.write(QStringLiteral("BARCODE.BMP"), "earlier");
    EXPECT_FALSE(render_code128(QString(), 1, 27, file).ok());
    EXPECT_FALSE(render_code128(QStringLiteral("A\nB"), 1, 27, file).ok());
    // A module width of 0 is refused as well, although the text can be encoded.
    EXPECT_FALSE(render_code128(QStringLiteral("AB"), 0, 27, file).ok());
    EXPECT_EQ(dir.read(QStringLiteral("BARCODE.BMP")), QByteArray("earlier"));

    // Where there was no file before, a refusal must not leave an empty one behind.
    EXPECT_FALSE(render_code128(QString(), 1, 27, dir.path(QStringLiteral("new.bmp"))).ok());
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("new.bmp"))));
}

TEST_F(Code128Picture, replacesAnEarlierFile) {
    const QString file = dir.write(QStringLiteral("BARCODE.BMP"), "earlier");
    ASSERT_TRUE(render_code128(QStringLiteral("AB"), 1, 27, file).ok());
    EXPECT_EQ(dir.read(QStringLiteral("BARCODE.BMP")),
              bmp_bytes(draw_code128(*encode_code128(QStringLiteral("AB")), 1, 27)));
}

}  // namespace
}  // namespace quayline
