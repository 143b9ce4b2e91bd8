/*
 * Runs the tool's diff command on pairs of configuration files and checks its exit status and
 * printed text. Equal files give 0 and no output, differing files give 1 and a line per difference
 * on standard output, and bad input gives 2 and a message on standard error. The tests write their
 * files into a temporary directory, mostly as the default configuration with some cells replaced,
 * and pass the paths to a small helper that starts the tool. The bad-input test starts the tool
 * itself, because it also needs a call with one path.
 */
#include <gtest/gtest.h>

#include "support/cfg_files.h"
#include "support/cli_run.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

using test::CliRun;
using test::default_file_with;

// The order matters to callers: `a` supplies the value left of each arrow in the output and `b`
// the one on the right.
CliRun diff(const QString& a, const QString& b) {
    return test::run_cli(QStringLiteral(QUAYLINE_CLI), {QStringLiteral("diff"), a, b});
}

// The two files have the same content under different names, so the names alone must not count as
// a difference.
TEST(CliDiff, sameConfigurationsExitZeroSilently) {
    test::TempFiles dir;
    const QString a = dir.write(QStringLiteral("a.cfg"), default_file_with({}));
    const QString b = dir.write(QStringLiteral("b.cfg"), default_file_with({}));
    const CliRun r = diff(a, b);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

TEST(CliDiff, listsEveryDifferenceByAddressInInfosWords) {
    test::TempFiles dir;
    // This side is the plain default, so the left-hand values expected below are the defaults.
    const QString a = dir.write(QStringLiteral("a.cfg"), default_file_with({}));
    // The cells are chosen to reach different ways of reporting. The text after them sets the link
    // parameters in the order the output lists them: port 1, speed 19200, parity E, 7 data bits, 1
    // stop bit, terminator 13, link via keyboard 1, then the RS485 mode.
    const QString b = dir.write(
        QStringLiteral("b.cfg"),
        default_file_with({{0x00, 12},
                           {0x02, 2},
                           {0x13, 0xCA},
                           {0x14, 0x8D},
                           {0x15, 0x41},
                           {0x16, 0x21},
                           {0x17, 0x14},
                           {0x1A, 0x2A},
                           {0x26, 0x30},
                           {0x2E, 0x06},
                           {0x38, 0x12},
                           {0x51, 0x06},
                           {0x5B, 0x01}},
                          "RS232 PARAMETERS:\r\n 1\r\n19200\r\nE\r\n7\r\n1\r\n 13\r\n 1\r\n"
                          "RS485 MODE:\r\nON\r\n"));
    const CliRun r = diff(a, b);
    EXPECT_EQ(r.status, 1);
    // Link parameters come first, then cells by address. Lines and cells don't pair off one to
    // one: 0x13 and 0x15 share a line, while 0x26 gives two. Where only some bits differ, just
    // those are shown: 0x2E becomes 0x06, but only bit 2 has changed, so the line reads 0x00 ->
    // 0x04.
    EXPECT_EQ(r.out, QStringLiteral("port: 0 -> 1\n"
                                    "speed: 9600 -> 19200\n"
                                    "parity: N -> E\n"
                                    "data_bits: 8 -> 7\n"
                                    "stop_bits: 2 -> 1\n"
                                    "terminator: 10 -> 13\n"
                                    "link_via_keyboard: 0 -> 1\n"
                                    "rs485_mode: OFF -> ON\n"
                                    "0x00 Terminal code: 1 -> 12\n"
                                    "0x02 Preamble 1: NONE -> STX\n"
                                    // Equal words, different cells: the cells are shown.
                                    "0x13,0x15 Handshake: Xon/Xoff -> Ack/Nak\n"
                                    "0x14 End of message: CR (0x14 = 0x0D) -> CR (0x14 = 0x8D)\n"
                                    "0x16 bit 5: CODE11 no active -> CODE11 active (Add Mobil ID "
                                    "as preamble)\n"
                                    "0x17 bits 2-3: C39 CD. not calculated -> C39 CD. Modulo 43\n"
                                    "0x1A Minimum length: NO LENGTH -> 10\n"
                                    "0x26 RS485 send slave identifier: off -> on\n"
                                    "0x26 RS485 role: slave -> master\n"
                                    "0x2E other bit 2: 0x00 -> 0x04\n"
                                    "0x38..0x3C Serial number: 0000000000 -> 1200000000\n"
                                    "0x51 Mask Length 1: 0 -> 6\n"
                                    "0x5B mask functions: 0xFE -> 0x01\n"));
    // Both ways round.
    const CliRun back = diff(b, a);
    EXPECT_EQ(back.status, 1);
    // With the files swapped, the values change sides; the first line is enough to show it.
    EXPECT_TRUE(back.out.startsWith(QStringLiteral("port: 1 -> 0\n")));
}

// The keyboard's end-of-message code is compared without bit 7, as the
// sheets compare it: the interface dialog may set that bit on OK.
TEST(CliDiff, endOfMessageKeyboardComparedWithoutBit7) {
    // The default code here is 6 once bit 7 is dropped. 0x86 & 0x7F is 0x06, so nothing is
    // reported; 0x87 & 0x7F is 0x07, so it gives the same line as 0x07 itself.
    const struct {
        int cell;
        int status;
        QString out;
    } cases[] = {
        {0x86, 0, QString()},
        {0x07, 1, QStringLiteral("0x12 Keyboard end of message: ENTER -> SEND\n")},
        {0x87, 1, QStringLiteral("0x12 Keyboard end of message: ENTER -> SEND\n")},
    };
    for (const auto& c : cases) {
        test::TempFiles dir;
        const QString a = dir.write(QStringLiteral("a.cfg"), default_file_with({}));
        const QString b = dir.write(QStringLiteral("b.cfg"), default_file_with({{0x12, c.cell}}));
        const CliRun r = diff(a, b);
        EXPECT_EQ(r.status, c.status) << c.cell;
        EXPECT_EQ(r.out, c.out) << c.cell;
    }
}

TEST(CliDiff, cellsInUseOnOneSideOnly) {
    test::TempFiles dir;
    const QString a = dir.write(QStringLiteral("a.cfg"), default_file_with({}));
    // One function in mask 1 makes the image three cells longer.
    const QString b = dir.write(QStringLiteral("b.cfg"), default_file_with({{0x5B, 0x02},
                                                                            {0x5C, 0x41},
                                                                            {0x5D, 0x00},
                                                                            {0x5E, 0xFE},
                                                                            {0x5F, 0xFE},
                                                                            {0x60, 0xFE},
                                                                            {0x61, 0xFE},
                                                                            {0x62, 0xFE},
                                                                            {0x63, 0xFF}}));
    const CliRun r = diff(a, b);
    EXPECT_EQ(r.status, 1);
    // 97 cells end at 0x60 and 100 cells at 0x63, so 0x61 to 0x63 have no value on the left and
    // are printed as not in use. 0x5E and 0x5F are set in b.cfg but hold 0xFE in both files, so
    // they get no line. The closing 0xFF moves from 0x60 to 0x63, which is why 0x60 is listed.
    EXPECT_EQ(r.out, QStringLiteral("cfg_size: 97 -> 100\n"
                                    "0x5B mask functions: 0xFE -> 0x02\n"
                                    "0x5C mask functions: 0xFE -> 0x41\n"
                                    "0x5D mask functions: 0xFE -> 0x00\n"
                                    "0x60 mask functions: 0xFF -> 0xFE\n"
                                    "0x61 mask functions: not in use -> 0xFE\n"
                                    "0x62 mask functions: not in use -> 0xFE\n"
                                    "0x63 mask functions: not in use -> 0xFF\n"));
}

TEST(CliDiff, badInputExitsTwo) {
    test::TempFiles dir;
    const QString good = dir.write(QStringLiteral("good.cfg"), default_file_with({}));
    // The 300 doesn't fit a cell and stands on the second line, which is the :2 in the expected
    // message.
    const QString bad = dir.write(QStringLiteral("bad.cfg"), " 1 \r\n 300 \r\n");
    const struct {
        QStringList args;
        QString err;
    } cases[] = {
        {{good}, QStringLiteral("quayline-cli: usage: diff A.cfg B.cfg\n")},
        {{good, bad},
         QStringLiteral("quayline-cli: ") + bad +
             QStringLiteral(":2: the value 300 is outside 0..255\n")},
        {{dir.path(QStringLiteral("none.cfg")), good},
         QStringLiteral("quayline-cli: ") + dir.path(QStringLiteral("none.cfg")) +
             QStringLiteral(": the file doesn't exist\n")},
    };
    for (const auto& c : cases) {
        // Started directly because diff() always passes two paths, and the usage case needs just
        // one.
        const CliRun r = test::run_cli(QStringLiteral(QUAYLINE_CLI),
                                       QStringList{QStringLiteral("diff")} + c.args);
        // Status 2 keeps bad input apart from 1, which means that the files were read and differ.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(r.out.isEmpty());
    }
}

}  // namespace
}  // namespace quayline
