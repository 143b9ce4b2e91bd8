/*
 * Pins down how a printed command such as "1,38,223,0,MASTER TO SLAVE|" becomes barcode text, a
 * caption and a picture. The leading field picks the kind, and the encoders check the byte texts
 * of the numbers before joining their nibbles. The tests climb in that order: command parsing,
 * byte texts, the encoders alone, then render_command, which also draws the symbol and writes it
 * to a scratch folder. A command with a bad number is kept apart from one of unknown kind, because
 * the former carries a refusal to show.
 */
#include "sheets/barcode_data.h"

#include <gtest/gtest.h>

#include <QFile>

#include "sheets/barcode_picture.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

// Each nibble is written as the character "0" plus its value, so 10 to 15 come out as ":" to "?".
// In the first case 38 is 0x26, 223 is 0xDF and 0 is 0x00, which gives "1" + "26" + "=?" + "00". A
// byte write moves its count forward: "4,49,5,1" reads address, data, count and becomes "4" + "31"
// + "1" + "05".
TEST(BarcodeData, workedExamples) {
    const struct {
        const char* command;
        const char* data;
        const char* caption;
    } cases[] = {
        {"1,38,223,0,MASTER TO SLAVE|", "126=?00", "MASTER TO SLAVE"},
        {"4,49,5,1,Inter-Track character|", "431105", "Inter-Track character"},
        {"0,0,Return to Default|", "00", "Return to Default"},
        {"A,%FF%,Configure Base|", "%FF%", "Configure Base"},
        {"A,%MT%,ENTER/EXIT RS485|", "%MT%", "ENTER/EXIT RS485"},
        {"1,50,127,128,Char/Scancode Subs.1|", "1327?80", "Char/Scancode Subs.1"},
        {"4,255,254,1,End Mask 5|", "4??1?>", "End Mask 5"},
        {"4,2,65,1,Preamble 1|", "402141", "Preamble 1"},
        {"1,19,248,0,38400 Baud|", "113?800", "38400 Baud"},
        // The label runs to the first "|" and may hold commas.
        {"4,3,44,1,Comma, here|x|", "40312<", "Comma, here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const CommandBarcode b = command_barcode(QString::fromLatin1(c.command));
        EXPECT_TRUE(b.known_kind);
        ASSERT_TRUE(b.barcode.ok()) << b.barcode.reason().toStdString();
        EXPECT_EQ(*b.barcode, QString::fromLatin1(c.data));
        EXPECT_EQ(b.caption, QString::fromLatin1(c.caption));
    }
    // A leading 7 and an empty text both end as an unknown kind, not as a known kind whose barcode
    // failed.
    EXPECT_FALSE(command_barcode(QStringLiteral("7,1,2|")).known_kind);
    EXPECT_FALSE(command_barcode(QString()).known_kind);
}

TEST(BarcodeData, hexByteTextAndItsValidity) {
    EXPECT_EQ(hex_byte_text(0), QStringLiteral("H'00"));
    EXPECT_EQ(hex_byte_text(0x3A), QStringLiteral("H'3A"));
    // Values above 255 are neither clamped nor wrapped. They get a third digit, which the validity
    // check below rejects.
    EXPECT_EQ(hex_byte_text(256), QStringLiteral("H'100"));
    for (const char* good : {"H'00", "H'FF", "H'9A"})
        EXPECT_TRUE(is_valid_hex_byte_text(QString::fromLatin1(good))) << good;
    // Two upper-case digits must follow an upper-case H and an apostrophe; "H'fa" fails although
    // its digits name a valid byte.
    for (const char* bad : {"H'100", "H'0", "h'00", "X'00", "H'fa", "H'0G", "H'", ""})
        EXPECT_FALSE(is_valid_hex_byte_text(QString::fromLatin1(bad))) << bad;
}

TEST(BarcodeData, encodersCheckTheirInputsInOrder) {
    const QString ok = QStringLiteral("H'12");
    const QString bad = QStringLiteral("H'123");
    EXPECT_EQ(encode_system_function(bad).reason(), QStringLiteral("Incorrect System Function !"));
    // With three bad arguments the reason shows which check runs first; the next two lines repair
    // one more argument each to reach the later checks.
    EXPECT_EQ(encode_bit_change(bad, bad, bad).reason(), QStringLiteral("Incorrect address !"));
    EXPECT_EQ(encode_bit_change(ok, bad, bad).reason(), QStringLiteral("Incorrect AND byte !"));
    EXPECT_EQ(encode_bit_change(ok, ok, bad).reason(), QStringLiteral("Incorrect OR byte !"));
    EXPECT_EQ(encode_byte_write(bad, 0, QString()).reason(), QStringLiteral("Incorrect address !"));
    // The count takes one digit in the barcode, and 0 and 10 are the nearest values refused on
    // either side.
    for (std::int16_t count : {0, 10, -1})
        EXPECT_EQ(encode_byte_write(ok, count, QStringLiteral("A")).reason(),
                  QStringLiteral("Incorrect Number of Data !"))
            << count;
}

TEST(BarcodeData, encodersData) {
    // The system function's nibble text is read as a decimal number, so
    // ":" to "?" end it.
    EXPECT_EQ(encode_system_function(QStringLiteral("H'12")).value(), QStringLiteral("012"));
    // "H'0A" has the nibble text "0:", whose decimal reading stops at ":" and leaves 0. In "H'A0"
    // the ":" comes first, so the number is again 0.
    EXPECT_EQ(encode_system_function(QStringLiteral("H'0A")).value(), QStringLiteral("00"));
    EXPECT_EQ(encode_system_function(QStringLiteral("H'A0")).value(), QStringLiteral("00"));
    EXPECT_EQ(
        encode_bit_change(QStringLiteral("H'FF"), QStringLiteral("H'00"), QStringLiteral("H'C3"))
            .value(),
        QStringLiteral("1??00<3"));
    // The count is written as given, not compared with the data.
    EXPECT_EQ(encode_byte_write(QStringLiteral("H'10"), 3,
                                QStringLiteral("\x0A"
                                               "Z"))
                  .value(),
              QStringLiteral("4103") + QStringLiteral("0:") + QStringLiteral("5:"));
}

class RenderCommand : public ::testing::Test {
protected:
    // render_command puts its picture under this fixed name in the folder it is given.
    QString picture() const { return dir.path(kBarcodeFileName); }
    test::TempFiles dir;
};

TEST_F(RenderCommand, drawsTheDataAndGivesTheCaption) {
    const RenderedCommand r =
        render_command(QStringLiteral("1,38,223,0,MASTER TO SLAVE|"), dir.path(QString()));
    EXPECT_EQ(r.caption, QStringLiteral("MASTER TO SLAVE"));
    EXPECT_TRUE(r.picture.ok());
    // The picture is drawn with module width 1 and bar height 27, so a change of either shows up
    // here as different bytes.
    EXPECT_EQ(dir.read(kBarcodeFileName),
              bmp_bytes(draw_code128(*encode_code128(QStringLiteral("126=?00")), 1, 27)));
    EXPECT_FALSE(r.refusal);
}

// The sheet shows the drawn picture even where the scratch file cannot be
// written (here its folder does not exist).
TEST_F(RenderCommand, aScratchFileThatCannotBeWrittenBlanksNothing) {
    const RenderedCommand r = render_command(QStringLiteral("1,38,223,0,MASTER TO SLAVE|"),
                                             dir.path(QStringLiteral("missing")));
    ASSERT_TRUE(r.picture.ok());
    EXPECT_EQ(*r.picture,
              bmp_bytes(draw_code128(*encode_code128(QStringLiteral("126=?00")), 1, 27)));
    // A scratch file that fails to be written is no refusal; that field is for commands whose
    // values cannot be encoded.
    EXPECT_FALSE(r.refusal);
}

TEST_F(RenderCommand, refusedCommandGivesItsKindsMessageAndDrawsNothing) {
    // With an earlier picture in place, the last check of this command shows that a refusal
    // neither overwrites nor removes the file.
    dir.write(kBarcodeFileName, "earlier");
    const RenderedCommand r =
        render_command(QStringLiteral("1,300,223,0,Too far|"), dir.path(QString()));
    EXPECT_EQ(r.caption, QStringLiteral("Too far"));
    EXPECT_FALSE(r.picture.ok());
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->title, QStringLiteral("Type 1"));
    EXPECT_EQ(r.refusal->text, QStringLiteral("Incorrect address !"));
    EXPECT_EQ(dir.read(kBarcodeFileName), QByteArray("earlier"));

    // 999 as a character is data, not refused.
    EXPECT_FALSE(
        render_command(QStringLiteral("4,12,999,1,Too big|"), dir.path(QString())).refusal);
    const RenderedCommand system =
        render_command(QStringLiteral("0,256,Nothing|"), dir.path(QString()));
    // 256 is the first value that needs a third digit, so it is refused as a system function just
    // as 300 is as an address.
    ASSERT_TRUE(system.refusal);
    EXPECT_EQ(system.refusal->title, QStringLiteral("Type 0"));
    EXPECT_EQ(system.refusal->text, QStringLiteral("Incorrect System Function !"));
}

TEST_F(RenderCommand, unknownKindGivesNoCaptionAndNoPicture) {
    const RenderedCommand r = render_command(QStringLiteral("9,1,2,3,Odd|"), dir.path(QString()));
    // The label "Odd" is not passed on, and as there is no refusal either, the caller gets no text
    // to show for such a command.
    EXPECT_EQ(r.caption, QString());
    EXPECT_FALSE(r.picture.ok());
    EXPECT_FALSE(QFile::exists(picture()));
    EXPECT_FALSE(r.refusal);
}

}  // namespace
}  // namespace quayline
