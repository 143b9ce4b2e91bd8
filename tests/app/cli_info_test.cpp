/*
 * Runs quayline-cli on small configuration files written for each case and checks its exit status
 * and the text it prints. Most tests build a file from the default cells with chosen ones changed,
 * run info on it and compare whole lines, so that both the wording and the order of the output are
 * held fixed. Two tests also run diff, to show that both commands escape what a file holds and
 * that shortening a text for display does not hide a change. The rest cover refused input, the
 * help text and the limits on message length. Each test has its own temporary folder and shares no
 * state with the others.
 */
#include <gtest/gtest.h>

#include "support/cfg_files.h"
#include "support/cli_run.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

using test::cli;
using test::CliRun;
using test::default_file_with;

// The data format in words after the first preamble, nothing of it set.
const QString kUnsetDataFormatAfterFirstPreamble = QStringLiteral(
    "Preamble 3: NONE\nPreamble 4: NONE\nPreamble 5: NONE\nPreamble 6: NONE\n"
    "Preamble 7: NONE\nPreamble 8: NONE\n"
    "Postamble 1: NONE\nPostamble 2: NONE\nPostamble 3: NONE\nPostamble 4: NONE\n"
    "Postamble 5: NONE\nPostamble 6: NONE\nPostamble 7: NONE\nPostamble 8: NONE\n"
    "Substitution 1 old: NONE\nSubstitution 1 new: NONE\n"
    "Substitution 2 old: NONE\nSubstitution 2 new: NONE\n"
    "Substitution 3 old: NONE\nSubstitution 3 new: NONE\n"
    "Minimum length: NO LENGTH\n"
    "Inter-character delay: 0 ms\n");

// The whole output is compared, so one stray difference line between rs485_mode and the first
// setting in words would fail the test. The lower-case names at the top tell the link parameters,
// and the lines from "Baud rate" on tell what the cells hold; here the two agree on 9600.
TEST(CliInfo, defaultConfigurationHasNoDifferences) {
    test::TempFiles dir;
    const QString path = dir.write(QStringLiteral("d.cfg"), default_file_with({}, ""));
    const CliRun r = cli({QStringLiteral("info"), path});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QStringLiteral("cfg_size 97\nport 0\nspeed 9600\nparity N\ndata_bits 8\n"
                             "stop_bits 2\nterminator 10\nlink_via_keyboard 0\nrs485_mode OFF\n"
                             "Baud rate: 9600\n"
                             "Data bits: 8\n"
                             "Parity: None\n"
                             "Handshake: Xon/Xoff\n"
                             "BEL/CAN: off\n"
                             "NAK retries for timeout: No Timeout\n"
                             "End of message: CR\n"
                             "CR -> CRLF: off\n"
                             "EML handshake: off\n"
                             "Terminal code: 1\n"
                             "Keyboard country: US\n"
                             "Keyboard end of message: ENTER\n"
                             "Caps Lock: Not Active\n"
                             "Control activation: Not Active\n"
                             "Auto Caps Lock detection: off\n"
                             "Keypad numeric: off\n"
                             "ALT mode: off\n"
                             "Preamble 1: NONE\n"
                             "Preamble 2: NONE\n") +
                  kUnsetDataFormatAfterFirstPreamble);
}

// The cells and the link text are set to disagree on purpose: the text says 19200, E and 7, while
// cell 0x13 = 0x48 gives 38400, None and 8. Each value must therefore come from its own source.
// Cell 0x2C = 0x13 makes two lines, since its low three bits are 3 retries and 0x10 turns CR to
// CRLF on.
TEST(CliInfo, listsEachDifferenceInSlotOrder) {
    test::TempFiles dir;
    const QString path = dir.write(
        QStringLiteral("d.cfg"),
        default_file_with({{0x02, 65}, {0x13, 0x48}, {0x18, 0x28}, {0x2C, 0x13}},
                          "RS232 PARAMETERS:\r\n 1\r\n19200\r\nE\r\n7\r\n1\r\n 13\r\n 1\r\n"
                          "RS485 MODE:\r\nON\r\n"));
    const CliRun r = cli({QStringLiteral("info"), path});
    EXPECT_EQ(r.status, 0);
    // With RS485 on, the slave identifier stands where the default output has the keyboard's end
    // of message. Both lines together, or neither, would fail the comparison.
    EXPECT_EQ(r.out,
              QStringLiteral("cfg_size 97\nport 1\nspeed 19200\nparity E\ndata_bits 7\n"
                             "stop_bits 1\nterminator 13\nlink_via_keyboard 1\nrs485_mode ON\n"
                             "0x02 Preamble 1 = 0x41\n"
                             "0x13 38400 Baud\n"
                             "0x18 ABC active\n"
                             "0x2C 3 NAK Timeout Retries\n"
                             "0x2C CR->CRLF enabled\n"
                             "Baud rate: 38400\n"
                             "Data bits: 8\n"
                             "Parity: None\n"
                             "Handshake: Xon/Xoff\n"
                             "BEL/CAN: off\n"
                             "NAK retries for timeout: 3\n"
                             "End of message: CR\n"
                             "CR -> CRLF: on\n"
                             "EML handshake: off\n"
                             "Terminal code: 1\n"
                             "Keyboard country: US\n"
                             "RS485 slave identifier: 6\n"  // RS485 mode, cell 0x26: a slave
                             "Caps Lock: Not Active\n"
                             "Control activation: Not Active\n"
                             "Auto Caps Lock detection: off\n"
                             "Keypad numeric: off\n"
                             "ALT mode: off\n"
                             "Preamble 1: A\n"
                             "Preamble 2: NONE\n") +
                  kUnsetDataFormatAfterFirstPreamble);
}

// The keyboard's end-of-message code is compared with its default without
// bit 7, as the sheets compare it: the interface dialog may set that bit.
TEST(CliInfo, endOfMessageKeyboardComparedWithoutBit7) {
    // The default here is 0x06. 0x86 without bit 7 is 0x06 again and is not listed, while 0x87
    // becomes 0x07 and is.
    const struct {
        int cell;
        bool listed;
    } cases[] = {{0x06, false}, {0x86, false}, {0x07, true}, {0x87, true}};
    for (const auto& c : cases) {
        test::TempFiles dir;
        const CliRun r =
            cli({QStringLiteral("info"),
                 dir.write(QStringLiteral("e.cfg"), default_file_with({{0x12, c.cell}}))});
        EXPECT_EQ(r.status, 0);
        // The text expected is 0x07 for cell 0x87 too: the value is shown without bit 7 as well as
        // compared without it.
        EXPECT_EQ(r.out.contains(QStringLiteral("\n0x12 End msg ctrl code = 0x07\n")), c.listed)
            << c.cell;
        // A looser check for the same slot: the default must give no line for 0x12 in any wording,
        // not just lack the one above. The leading line break ties the match to the start of a
        // line.
        EXPECT_EQ(r.out.contains(QStringLiteral("\n0x12 ")), c.listed) << c.cell;
    }
}

// Several words depend on more than one cell or on part of one. 0x12 = 0x88 reads BS under
// terminal code 253 but BACK SPACE under code 12. 0x13 = 0xEA has both parity bits set, 0x60,
// which no option uses, so the number itself is shown. 0x32 = 0x80 with 'A' shows A without its
// top bit, and 0x2F = 5 shows 25 ms, in steps of 5 ms.
TEST(CliInfo, describesTheDialogSettingsInTheirWords) {
    test::TempFiles dir;
    const struct {
        std::map<int, int> cells;
        // Lines that must be in the output, in any order; the other lines are not looked at.
        QStringList lines;
    } cases[] = {
        {{{0x13, 0xEA}, {0x15, 0x41}, {0x14, 0x7F}, {0x01, 9}, {0x2E, 0x13}},
         {"Parity: 0x60 (no option)", "Handshake: Ack/Nak",
          "End of message: code 127 (not in the list)", "Keyboard country: code 9 (no option)",
          "Caps Lock: Active", "Control activation: Active"}},
        {{{0x13, 0xCA}, {0x14, 0x80}, {0x00, 253}, {0x12, 0x88}, {0x01, 1}, {0x26, 0x80}},
         {"Handshake: Xon/Xoff", "End of message: None", "EML handshake: on",
          "Terminal code: 253 (USB WEDGE)", "Keyboard country: French",
          "Keyboard end of message: BS"}},
        {{{0x00, 12}, {0x12, 0x88}, {0x15, 0x01}, {0x2B, 0x58}, {0x2C, 0x0F}},
         {"Handshake: Rts/Cts", "BEL/CAN: on", "NAK retries for timeout: 7", "Terminal code: 12",
          "Keyboard end of message: BACK SPACE", "Auto Caps Lock detection: on",
          "Keypad numeric: on", "ALT mode: on"}},
        {{{0x00, 255}, {0x12, 0}},
         {"Terminal code: 255 (RS232 OUTPUT)", "Keyboard end of message: None"}},
        {{{0x02, 2},
          {0x03, 'A'},
          {0x32, 0x80 | 'A'},
          {0x33, 0x1C},
          {0x34, 'B'},
          {0x35, 'b'},
          {0x2F, 5}},
         {"Preamble 1: STX", "Preamble 2: A", "Preamble 3: NONE", "Substitution 1 old: A",
          "Substitution 1 new: 1C Hex", "Substitution 2 old: B", "Substitution 2 new: b",
          "Inter-character delay: 25 ms"}},
        // Lengths in decimal, as the data format dialog and the masks show them;
        // the bit the dialog calls Mobil ID under both its names.
        {{{0x1A, 0x2A}, {0x16, 0x21}, {0x51, 6}},
         {"Minimum length: 10", "0x16 CODE11 active (Add Mobil ID as preamble)",
          "0x51 Mask Length 1 = 6"}},
    };
    for (const auto& c : cases) {
        const CliRun r = cli({QStringLiteral("info"),
                              dir.write(QStringLiteral("w.cfg"), default_file_with(c.cells))});
        // A value that matches no option, such as country 9, is described and does not make the
        // run fail.
        EXPECT_EQ(r.status, 0);
        // Splitting first makes each expected text match a whole line. A plain search for
        // "Terminal code: 12" would also accept a code that merely begins with 12.
        const QStringList out = r.out.split(QLatin1Char('\n'));
        for (const QString& line : c.lines) EXPECT_TRUE(out.contains(line)) << line.toStdString();
    }

    // A short file: the settings whose cells it does not hold are left out.
    QByteArray short_file;
    // Cells 0x00 to 0x1F, all zero. Baud rate and the keyboard's end of message lie in 0x13 and
    // 0x12 and are still told; Caps Lock lies in 0x2E, past the end, and must not be shown as if
    // it were zero.
    for (int a = 0; a < 0x20; ++a) short_file += " 0 \r\n";
    const CliRun r = cli({QStringLiteral("info"), dir.write(QStringLiteral("s.cfg"), short_file)});
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nBaud rate: 38400\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nKeyboard end of message: None\n")));
    // "Caps Lock" also rules out the line on its automatic detection, which contains the same
    // words.
    for (const char* absent : {"BEL/CAN", "EML handshake", "Caps Lock", "ALT mode"})
        EXPECT_FALSE(r.out.contains(QLatin1String(absent))) << absent;
}

TEST(CliInfo, errorsNameTheFileAndLine) {
    test::TempFiles dir;
    // The first line is good, so the 2 in the message shows that lines are counted from 1 and that
    // the bad one is named.
    const QString bad = dir.write(QStringLiteral("bad.cfg"), " 1 \r\n 999 \r\n");
    CliRun r = cli({QStringLiteral("info"), bad});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, QStringLiteral("quayline-cli: ") + bad +
                         QStringLiteral(":2: the value 999 is outside 0..255\n"));
    // Nothing is printed before the whole file has been read: a bad line leaves no partial report
    // on the standard output.
    EXPECT_TRUE(r.out.isEmpty());

    r = cli({QStringLiteral("info"), dir.path(QStringLiteral("none.cfg"))});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("none.cfg: the file doesn't exist")));

    r = cli({QStringLiteral("frobnicate")});
    EXPECT_EQ(r.status, 2);
    r = cli({QStringLiteral("--help")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("info FILE.cfg")));
    // The summaries stand in one column, within a terminal's width.
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    // Gives the position of a text within its line of the help, or -1 when no line holds it.
    const auto column_of = [&](const QString& text) {
        for (const QString& line : lines)
            if (line.contains(text)) return line.indexOf(text);
        return qsizetype{-1};
    };
    // This must hold before the columns are compared: two texts that are both missing would give
    // -1 twice and pass as equal.
    EXPECT_GT(column_of(QStringLiteral("show the size")), 0);
    EXPECT_EQ(column_of(QStringLiteral("the system's serial ports")),
              column_of(QStringLiteral("show the size")));
    EXPECT_EQ(column_of(QStringLiteral("the pin table")),
              column_of(QStringLiteral("show the size")));
    for (const QString& line : lines) EXPECT_LE(line.size(), 80) << line.toStdString();
}

// Texts of the file reach the terminal escaped: no escape sequence or bell
// of a planted file acts on it.
TEST(CliInfo, controlCharactersOfTheFileAreShownEscaped) {
    test::TempFiles dir;
    const QString plain = dir.write(QStringLiteral("plain.cfg"), default_file_with({}, ""));
    // The escape sequence, the bell and the delete character each sit in a different link field,
    // so that the escaping is shown not to belong to one field alone.
    const QString planted = dir.write(
        QStringLiteral("planted.cfg"),
        default_file_with({},
                          "RS232 PARAMETERS:\r\n 1\r\n96\x1B[2J00\r\nE\a\r\n7\x7F\r\n1\r\n"
                          " 13\r\n 0\r\n"));
    const CliRun info = cli({QStringLiteral("info"), planted});
    // Such a text is not refused: the run succeeds and only the way it is shown changes.
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(
        info.out.contains(QStringLiteral("speed 96\\x1B[2J00\nparity E\\x07\n"
                                         "data_bits 7\\x7F\n")))
        << info.out.toStdString();
    const CliRun diff = cli({QStringLiteral("diff"), plain, planted});
    // For diff, status 1 means that the files differ, not that the run failed.
    EXPECT_EQ(diff.status, 1) << diff.err.toStdString();
    EXPECT_TRUE(diff.out.contains(QStringLiteral("speed: 9600 -> 96\\x1B[2J00\n")))
        << diff.out.toStdString();
    // Searches the whole of both outputs, so a raw character printed anywhere else, beside the
    // escaped one, is found too.
    for (const CliRun& r : {info, diff}) {
        EXPECT_FALSE(r.out.contains(QLatin1Char('\x1B')));
        EXPECT_FALSE(r.out.contains(QLatin1Char('\a')));
        EXPECT_FALSE(r.out.contains(QLatin1Char('\x7F')));
    }
}

// A link text longer than a line is cut for the eye, yet a change past the
// cut still counts as a difference.
TEST(CliInfo, longTextsAreCutButStillCompared) {
    test::TempFiles dir;
    // The two speeds share 100 digits and differ in the 101st, well past the 80 that info shows.
    // Both files thus look the same in info, and only a comparison of the full texts can tell them
    // apart.
    const QByteArray head(100, '9');
    const auto with_speed = [&](const QByteArray& speed) {
        return default_file_with(
            {}, "RS232 PARAMETERS:\r\n 1\r\n" + speed + "\r\nN\r\n8\r\n2\r\n 10\r\n 0\r\n");
    };
    const QString a = dir.write(QStringLiteral("a.cfg"), with_speed(head + "1"));
    const QString b = dir.write(QStringLiteral("b.cfg"), with_speed(head + "2"));
    const CliRun info = cli({QStringLiteral("info"), a});
    EXPECT_TRUE(info.out.contains(QStringLiteral("speed ") + QString(80, QLatin1Char('9')) +
                                  QStringLiteral("...\n")))
        << info.out.toStdString();
    // Had diff compared the shortened texts, they would be equal and the status would be 0.
    EXPECT_EQ(cli({QStringLiteral("diff"), a, b}).status, 1);
}

// One huge bad line of control characters makes a short message, escaped
// and cut with "...".
TEST(CliInfo, aHugeBadLineMakesAShortEscapedMessage) {
    test::TempFiles dir;
    const QString path =
        dir.write(QStringLiteral("huge.cfg"), " 1 \r\n" + QByteArray(1000000, '\a') + "\r\n");
    const CliRun r = cli({QStringLiteral("info"), path});
    EXPECT_EQ(r.status, 2);
    // The path is part of the message and its length varies with the temporary folder, so it is
    // added to the limit of 200 characters.
    EXPECT_LT(r.err.size(), 200 + path.size()) << r.err.toStdString();
    // The cut falls between two escapes, never inside one: a whole \x07 stands right before the
    // dots.
    EXPECT_TRUE(r.err.contains(QStringLiteral("\\x07\\x07...")));
    EXPECT_FALSE(r.err.contains(QLatin1Char('\a')));
    EXPECT_TRUE(r.out.isEmpty());
}

}  // namespace
}  // namespace quayline
