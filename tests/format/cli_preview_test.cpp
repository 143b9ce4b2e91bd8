/*
 * These tests run the command line program's preview command on configuration files written to a
 * temporary directory and compare its exit status, output and error text. A file is built from the
 * factory cells, a length for mask 1 and a mask area spelled out cell by cell. The preview applies
 * the functions of one mask in turn to a text and prints the text after each of them.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/param_table.h"
#include "support/cli_run.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

using test::CliRun;

// Puts the command name in front of the arguments. The result carries the exit status and both
// output streams, so a test can check an error without parsing the normal output.
CliRun preview(const QStringList& args) {
    return test::run_cli(QStringLiteral(QUAYLINE_CLI),
                         QStringList{QStringLiteral("preview")} + args);
}

// A configuration file: the factory cells up to the masks, mask 1's length,
// then `area` from cell 91 on.
QString write_cfg(test::TempFiles& dir, int length, std::initializer_list<int> area) {
    // Cutting the factory cells to 91 makes the first value of the area land in cell 91, whatever
    // area the defaults had. Cell 81 is the length of mask 1.
    std::vector<int> cells = default_configuration();
    cells.resize(91);
    cells[81] = length;
    cells.insert(cells.end(), area);
    QByteArray bytes;
    // One cell per line in decimal, with a space on either side: 0xFE is written as " 254 " and a
    // line end.
    for (int v : cells) bytes += ' ' + QByteArray::number(v) + " \r\n";
    return dir.write(QStringLiteral("masks.cfg"), bytes);
}

// Ends the functions of one mask. An area has five of them, one per mask, even when a mask has no
// functions.
constexpr int E = 0xFE;
// Closes the whole area after the fifth terminator.
constexpr int Z = 0xFF;

TEST(CliPreview, printsEachFunctionWithTheTextAfterIt) {
    test::TempFiles dir;
    // The sample for six characters is ABCDEF, and each function works on the result of the one
    // before. Copying character 5 to position 2 gives AEBCDEF; the pause then makes eight
    // characters, so position 9 is just past the end. The swap asks for position 20 of nine, which
    // stops the list, and the sixth function is not printed.
    const QString cfg = write_cfg(dir, 6, {0x60, 5, 2,     // AEBCDEF
                                           0x40, 3, 3,     // equal positions: unchanged
                                           0x80, 0, 0xB0,  // a pause, position 0 read as 1
                                           0x80, 9, 0x22,  // a double quote at the end
                                           0x08, 1, 20,    // range failure: the list ends
                                           0x00, 1, 0,    E, E, E, E, E, Z});
    CliRun r = preview({cfg, QStringLiteral("--mask"), QStringLiteral("1")});
    // A function that does not fit the text is a result of the preview and not an error of the
    // command, so the status stays 0.
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1 COPY / INSERT 5 2 \"AEBCDEF\"\n"
                                    "2 COPY / REPLACE 3 3 \"AEBCDEF\"\n"
                                    "3 INSERT 'DELAY' 1 176 \"\\x01AEBCDEF\"\n"
                                    "4 INSERT A CHAR. 9 34 \"\\x01AEBCDEF\\x22\"\n"
                                    "5 SWAP CHARS. 1 20 range failure\n"));

    // The given text is a\b"z, five characters. Copying the fifth to position 2 gives az\b"z, and
    // the backslash and the quote are printed as \x5C and \x22 so that they cannot be mistaken for
    // the output's own quoting.
    r = preview({cfg, QStringLiteral("--mask"), QStringLiteral("1"), QStringLiteral("--text"),
                 QStringLiteral("a\\b\"z")});
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("1 COPY / INSERT 5 2 \"az\\x5Cb\\x22z\"\n")))
        << r.out.toStdString();

    // A mask without functions prints nothing.
    r = preview({cfg, QStringLiteral("--mask"), QStringLiteral("5")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, QString());
}

TEST(CliPreview, defaultTextRepeatsToTheMaskLength) {
    test::TempFiles dir;
    // Deleting positions 1 to 30 of 40 leaves the last ten. The sample runs through the letters
    // and the digits, 36 characters, and starts again, so position 31 is 4, position 36 is 9 and
    // position 37 is A.
    const QString cfg = write_cfg(dir, 40, {0x10, 1, 30, E, E, E, E, E, Z});
    const CliRun r = preview({cfg, QStringLiteral("--mask"), QStringLiteral("1")});
    EXPECT_EQ(r.out, QStringLiteral("1 DELETE BLOCK 1 30 \"456789ABCD\"\n"));
}

TEST(CliPreview, damagedAreaAndBadArgumentsAreErrors) {
    test::TempFiles dir;
    // Four terminators where five are needed: the area ends before mask 5 is closed. Previewing
    // mask 1 fails as well, although its own function is complete.
    const QString damaged = write_cfg(dir, 6, {0x08, 1, 2, E, E, E, E, Z});
    CliRun r = preview({damaged, QStringLiteral("--mask"), QStringLiteral("1")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("the mask area is damaged"))) << r.err.toStdString();
    // Nothing may be printed before the error, or a caller could take part of a list for the
    // whole.
    EXPECT_EQ(r.out, QString());
    // No mask, a mask beyond 5, a mask that is not a number, and the option without its value. The
    // file is the damaged one on purpose: the usage message must appear all the same.
    for (const QStringList& args :
         {QStringList{damaged}, QStringList{damaged, QStringLiteral("--mask"), QStringLiteral("6")},
          QStringList{damaged, QStringLiteral("--mask"), QStringLiteral("x")},
          QStringList{damaged, QStringLiteral("--mask")}}) {
        r = preview(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: preview FILE.cfg --mask N")));
    }
}

}  // namespace
}  // namespace quayline
