/*
 * Checks how raw cells turn into the choices of the RS 232 output dialog and back, on a bare
 * ConfigImage without widgets. read_rs232_output() decodes the cells and leaves them alone;
 * open_rs232_output() also settles contradicting handshake bits and clears bit 7 of the end of
 * message in the image it is given. The setters write their own bits of cells they share, so
 * several tests chain calls and follow one cell from value to value.
 */
#include "dialogs/rs232_output_settings.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

// Cells not listed stay empty and read as 0. If an address is listed twice, the later value
// stands.
ConfigImage image_with(std::initializer_list<std::pair<int, int>> cells) {
    ConfigImage image;
    for (const auto& [address, value] : cells) image.set(address, value);
    return image;
}

TEST(Rs232OutputSettings, lineCellChoices) {
    ConfigImage image = image_with({{0x13, 0x4A}});
    const Rs232OutputView v = read_rs232_output(image);
    EXPECT_EQ(kBaudCaptions[v.baud], std::string("9600"));
    EXPECT_EQ(kDataBitsCaptions[v.data_bits], std::string("8"));
    EXPECT_EQ(v.parity, 2);  // None
    set_baud(image, 5);      // 1200
    EXPECT_EQ(image.value(0x13), 0x4D);
    // Parity is the field 0x60, with options 0, 1 and 2 stored as 0x00, 0x20 and 0x40. Here 0x4D
    // loses 0x40 and gains 0x20, which gives 0x2D.
    set_parity(image, 1);  // Odd
    EXPECT_EQ(image.value(0x13), 0x2D);
    set_data_bits(image, 0);
    EXPECT_EQ(image.value(0x13), 0x25);
    set_parity(image, 0);
    EXPECT_EQ(image.value(0x13), 0x05);

    // The field value 0x60 has no parity option.
    EXPECT_FALSE(read_rs232_output(image_with({{0x13, 0x6A}})).parity.has_value());
}

TEST(Rs232OutputSettings, handshakeTransitionsWriteBothCells) {
    ConfigImage image = image_with({{0x13, 0x4A}, {0x15, 0xC1}});
    // Cells that already agree are left as they are by opening.
    EXPECT_EQ(open_rs232_output(image).handshake, Handshake::XonXoff);
    EXPECT_EQ(image.value(0x15), 0xC1);
    EXPECT_EQ(image.value(0x13), 0x4A);
    // Starting from Xon/Xoff, the six steps make every change between two different choices once,
    // so a bit left over from the choice before would show.
    const struct {
        Handshake choice;
        int cell15, cell13;
    } steps[] = {
        {Handshake::AckNak, 0x41, 0xCA}, {Handshake::RtsCts, 0x41, 0x4A},
        {Handshake::AckNak, 0x41, 0xCA}, {Handshake::XonXoff, 0xC1, 0x4A},
        {Handshake::RtsCts, 0x41, 0x4A}, {Handshake::XonXoff, 0xC1, 0x4A},
    };
    for (const auto& s : steps) {
        set_handshake(image, s.choice);
        EXPECT_EQ(image.value(0x15), s.cell15);
        EXPECT_EQ(image.value(0x13), s.cell13);
        EXPECT_EQ(handshake_of(image), s.choice);
    }
}

TEST(Rs232OutputSettings, openingResolvesTheHandshakeBits) {
    // The choice follows from bit 0x80 of each cell: in 0x15 it means Xon/Xoff, otherwise in 0x13
    // Ack/Nak, and with neither set Rts/Cts.
    const struct {
        int cell15, cell13;
        Handshake shown;
        int after15, after13;
    } cases[] = {
        {0xC1, 0xCA, Handshake::XonXoff, 0xC1, 0x4A},  // both set: Xon/Xoff wins
        {0x41, 0xCA, Handshake::AckNak, 0x41, 0xCA},
        {0x41, 0x4A, Handshake::RtsCts, 0x41, 0x4A},
    };
    for (const auto& c : cases) {
        ConfigImage image = image_with({{0x15, c.cell15}, {0x13, c.cell13}, {0x14, 0x0D}});
        EXPECT_EQ(open_rs232_output(image).handshake, c.shown);
        EXPECT_EQ(image.value(0x15), c.after15);
        EXPECT_EQ(image.value(0x13), c.after13);
    }
}

TEST(Rs232OutputSettings, endOfMessageEntries) {
    // An entry's index is its character code, so the list can be indexed with the cell value; it
    // ends at 126, the tilde.
    const QStringList entries = terminator_entries();
    ASSERT_EQ(entries.size(), 127);
    EXPECT_EQ(entries[0], QStringLiteral("None"));
    EXPECT_EQ(entries[1], QStringLiteral("SOH"));
    EXPECT_EQ(entries[13], QStringLiteral("CR"));
    EXPECT_EQ(entries[31], QStringLiteral("US"));
    EXPECT_EQ(entries[32], QStringLiteral("SPACE"));
    EXPECT_EQ(entries[33], QStringLiteral("!"));
    EXPECT_EQ(entries[65], QStringLiteral("A"));
    EXPECT_EQ(entries[126], QStringLiteral("~"));

    // Opening clears bit 7; a code without an entry is shown as nothing and kept.
    const struct {
        int cell;
        std::optional<int> shown;
        int after;
    } cases[] = {{0x0D, 13, 0x0D},
                 {0x8D, 13, 0x0D},
                 {0x80, 0, 0x00},
                 {0x7F, std::nullopt, 0x7F},
                 {0xFF, std::nullopt, 0xFF}};
    // 0x8D loses bit 7 and becomes 0x0D, entry 13. 0xFF would become 0x7F, which has no entry, so
    // it is not rewritten.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        ConfigImage image = image_with({{0x14, c.cell}});
        EXPECT_EQ(open_rs232_output(image).terminator, c.shown);
        EXPECT_EQ(image.value(0x14), c.after);
    }
}

TEST(Rs232OutputSettings, ackOptionsKeepEachOther) {
    // 0x18 is BEL/CAN (0x08) plus CR->CRLF (0x10). The retries fill the low bits, giving 0x1B, and
    // clearing both options leaves 0x03.
    ConfigImage image = image_with({{0x2C, 0x18}});
    set_nak_retries(image, 3);
    EXPECT_EQ(image.value(0x2C), 0x1B);
    set_bel_can(image, false);
    set_cr_to_crlf(image, false);
    EXPECT_EQ(image.value(0x2C), 0x03);
    set_bel_can(image, true);
    EXPECT_EQ(image.value(0x2C), 0x0B);
    const Rs232OutputView v = read_rs232_output(image);
    EXPECT_TRUE(v.bel_can);
    EXPECT_FALSE(v.cr_to_crlf);
    EXPECT_EQ(v.nak_retries, 3);

    // Starts with other bits set to show that they survive: 0x25 plus 0x80 is 0xA5.
    image.set(0x26, 0x25);
    set_eml_handshake(image, true);
    EXPECT_EQ(image.value(0x26), 0xA5);
    EXPECT_TRUE(read_rs232_output(image).eml_handshake);
}

}  // namespace
}  // namespace quayline
