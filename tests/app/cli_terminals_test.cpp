/*
 * Runs the terminals and cable commands against a catalogue and a cable index kept in a temporary
 * program folder, and compares their tables and messages exactly. The fixture points two
 * environment variables at that folder and at the shipped data before a test starts its first run.
 * A test then either lets the program copy the shipped files in, or plants its own file, link or
 * FIFO first. Failed lookups end with status 1, while falling back to the shipped copy still
 * succeeds and reports on standard error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/cli_run.h"
#include "support/planted_files.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

using test::CliRun;

// Every run uses its own program folder, where the catalogue is put on first use.
class CliCatalogue : public ::testing::Test {
protected:
    // The folder member is declared last but is already built when this body runs, so its path can
    // be used here. The variables must be set before a run starts, since a program takes its
    // environment at launch.
    CliCatalogue() {
        qputenv("QUAYLINE_HOME", home.path(QString()).toLocal8Bit());
        // The shipped data the messages name.
        qputenv("QUAYLINE_DATA", QUAYLINE_SOURCE_DATA_DIR);
    }
    // Clears the variables so that nothing started later is pointed at a folder that is about to
    // be deleted; the member goes after this body ends.
    ~CliCatalogue() override {
        qunsetenv("QUAYLINE_HOME");
        qunsetenv("QUAYLINE_DATA");
    }
    CliRun cli(const QStringList& args) {
        return test::run_cli(QStringLiteral(QUAYLINE_CLI), args);
    }

    test::TempFiles home;
};

TEST_F(CliCatalogue, terminalsListsTheMatchingEntriesAsColumns) {
    // The search ignores case and takes part of a name: "hp 700/6" finds HP 700/60. The three
    // lines are the heading, that entry and the date of the catalogue.
    const CliRun r = cli({QStringLiteral("terminals"), QStringLiteral("hp 700/6")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    // The name column is as wide as its longest entry plus two: 9 + 2 = 11 characters before NUM.
    // Numbers are right-aligned in three places, which is why 18 has an extra space before it.
    EXPECT_EQ(lines[0], QStringLiteral("NAME       NUM  CABLE  BASE    NOTES"));
    EXPECT_EQ(
        lines[1],
        QStringLiteral("HP 700/60   18  V-12   QRB2    TECHNICAL NOTE 01; POWER SUPPLY REQUIRED"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("(catalogue last updated ")));
    // The shipped catalogue now lives in the program folder.
    EXPECT_FALSE(home.read(QStringLiteral("terminal.txt")).isEmpty());

    const CliRun all = cli({QStringLiteral("terminals")});
    // A lower bound, so that entries can be added to the shipped catalogue without changing the
    // test. The heading and the date line are part of the count.
    EXPECT_GE(all.out.count(QLatin1Char('\n')), 62);
    const CliRun none = cli({QStringLiteral("terminals"), QStringLiteral("no such host")});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, QStringLiteral("quayline-cli: no terminal matches 'no such host'\n"));
    // What was typed comes back as typed, its controls escaped.
    const CliRun greek = cli({QStringLiteral("terminals"), QStringLiteral("ΩMEGA\x1b[2J")});
    EXPECT_EQ(greek.err, QStringLiteral("quayline-cli: no terminal matches 'ΩMEGA\\x1B[2J'\n"));
}

TEST_F(CliCatalogue, theUsersCatalogueIsTheOneListed) {
    // The file is in place before the first run, so this also checks that copying the shipped
    // catalogue does not replace a user's own.
    home.write(QStringLiteral("terminal.txt"),
               "rem own list\r\nTILL 4,42,K-27,QRB2/BACK OFFICE\r\n");
    // The search looks at numbers as well as names: 42 is in the second field only. The rem line
    // is not listed, and without an update date in it the closing date line is left out. The slash
    // in the last field separates the base from the notes.
    const CliRun r = cli({QStringLiteral("terminals"), QStringLiteral("42")});
    EXPECT_EQ(r.out,
              QStringLiteral(
                  "NAME    NUM  CABLE  BASE    NOTES\nTILL 4   42  K-27   QRB2    BACK OFFICE\n"));
    EXPECT_EQ(home.read(QStringLiteral("terminal.txt")),
              "rem own list\r\nTILL 4,42,K-27,QRB2/BACK OFFICE\r\n");
}

TEST_F(CliCatalogue, cablePrintsItsPinTableAndWires) {
    // The name is typed in lower case but found, and printed, as K-27.
    const CliRun r = cli({QStringLiteral("cable"), QStringLiteral("k-27")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // A wire joins the system label on one row to the base label two rows further down. Row 3's
    // system pin 5 GND goes to row 5's base pin 5 GND, and row 5's 2 RXD goes to row 7's 7 TXD.
    // Rows whose system side is blank give no wire.
    const QString expected = QStringLiteral(
        "CABLE K-27\n"
        "Keyboard side connector: none\n"
        "System side connector:   DB9F.BMP\n"
        "\n"
        "ROW  KEYBOARD SIDE   SYSTEM SIDE     BASE\n"
        "1                                    1 N.C.\n"
        "2                                    2 N.C.\n"
        "3                    5 GND           3 N.C.\n"
        "4                    9 +5V           4 N.C.\n"
        "5                    2 RXD           5 GND\n"
        "6                    3 TXD           6 +5V IN\n"
        "7                                    7 TXD\n"
        "8                                    8 RXD\n"
        "\n"
        "WIRES\n"
        "  BASE 5 GND           <- SYSTEM 5 GND\n"
        "  BASE 6 +5V IN        <- SYSTEM 9 +5V\n"
        "  BASE 7 TXD           <- SYSTEM 2 RXD\n"
        "  BASE 8 RXD           <- SYSTEM 3 TXD\n");
    EXPECT_EQ(r.out, expected);

    const CliRun missing = cli({QStringLiteral("cable"), QStringLiteral("V-99")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(
        missing.err.startsWith(QStringLiteral("quayline-cli: Cable not available. (V-99 in ")))
        << missing.err.toStdString();
    // Leaving out the name is a usage error with status 2, unlike the unknown cable above, which
    // gives 1.
    EXPECT_EQ(cli({QStringLiteral("cable")}).status, 2);
}

// The catalogue files are written with the Windows Western code page: their
// letters print as UTF-8, the columns counted in characters.
TEST_F(CliCatalogue, catalogueTextsPrintAsUtf8) {
    // In this code page the bytes C9, 80 and 93 are É, the euro sign and an opening quotation
    // mark. Byte 81 has no character there and is printed as the four characters \x81.
    home.write(QStringLiteral("terminal.txt"),
               "rem --- LAST UPDATED: 03-21-2025\r\n"
               "CAF\xC9 \x80\x93\x81,44,K-27,QRB2/CR\xC8ME \x80\r\n");
    const CliRun r = cli({QStringLiteral("terminals"), QStringLiteral("44")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The name comes to 11 characters, counting the escape as four, so NUM starts after 11 + 2 =
    // 13. Counted in UTF-8 bytes it would be 16, and the heading would sit too far right.
    EXPECT_EQ(r.out.toStdString(),
              "NAME         NUM  CABLE  BASE    NOTES\n"
              "CAF\u00C9 \u20AC\u201C\\x81   44  K-27   QRB2    CR\u00C8ME \u20AC\n"
              "(catalogue last updated 03-21-2025)\n");
}

// Pin labels of 16 characters or more widen their column: the table stays
// aligned and no label runs into the next.
TEST_F(CliCatalogue, longPinLabelsWidenTheirColumn) {
    // A line holds the cable name, two connectors, six keyboard labels, six system labels and
    // eight base labels, in that order. The literal is split before F because F is a hexadecimal
    // digit and would otherwise be taken into the \xC9 escape.
    home.write(QStringLiteral("cables.yxx"),
               "L-1,,,,,,,,,5 GROUND SIGNAL R\xC9"
               "F,9 +5V,,,,,"
               "1 N.C.,2 N.C.,3 N.C.,4 N.C.,5 GROUND TO HOST PC,6 +5V IN,7 TXD,8 RXD\r\n");
    const CliRun r = cli({QStringLiteral("cable"), QStringLiteral("L-1")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // A column is normally 16 wide and grows to its longest label plus one. Both long labels have
    // 19 characters, so the system column and the base column of the wire list become 20, while
    // the keyboard column stays at 16. The wires again lead two rows down, from rows 1 and 2 to
    // base rows 3 and 4.
    EXPECT_EQ(r.out.toStdString(),
              "CABLE L-1\n"
              "Keyboard side connector: none\n"
              "System side connector:   none\n"
              "\n"
              "ROW  KEYBOARD SIDE   SYSTEM SIDE         BASE\n"
              "1                    5 GROUND SIGNAL R\u00C9F 1 N.C.\n"
              "2                    9 +5V               2 N.C.\n"
              "3                                        3 N.C.\n"
              "4                                        4 N.C.\n"
              "5                                        5 GROUND TO HOST PC\n"
              "6                                        6 +5V IN\n"
              "7                                        7 TXD\n"
              "8                                        8 RXD\n"
              "\n"
              "WIRES\n"
              "  BASE 3 N.C.              <- SYSTEM 5 GROUND SIGNAL R\u00C9F\n"
              "  BASE 4 N.C.              <- SYSTEM 9 +5V\n");
}

// An empty name names no cable, though the index ends with an empty line
// after its last CR LF.
TEST_F(CliCatalogue, anEmptyCableNameIsNoCable) {
    // This run is needed for its side effect: it brings the index into the program folder, where
    // the next check reads it.
    ASSERT_EQ(cli({QStringLiteral("cable"), QStringLiteral("K-27")}).status, 0);
    // The index now in the program folder ends with CR LF.
    ASSERT_TRUE(home.read(QStringLiteral("cables.yxx")).endsWith("\r\n"));
    // Covers a name with no characters and one of spaces only; both get the same message, which
    // does not mention the index file.
    for (const QString& name : {QString(), QStringLiteral("  ")}) {
        const CliRun r = cli({QStringLiteral("cable"), name});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err,
                  QStringLiteral("quayline-cli: Cable not available. (no cable name given)\n"));
    }
}

// A huge file planted in place of the catalogue or the cable index is
// refused at once with a message naming it, not read to its end.
TEST_F(CliCatalogue, plantedHugeCatalogueFilesAreRefusedNamingThem) {
    const QString catalogue = home.path(QStringLiteral("terminal.txt"));
    const QString index = home.path(QStringLiteral("cables.yxx"));
    // Both files are planted before either run, and each command must name the one it reads:
    // terminals the catalogue, cable the index.
    ASSERT_TRUE(test::plant_sparse_file(catalogue));
    ASSERT_TRUE(test::plant_sparse_file(index));

    const CliRun terminals = cli({QStringLiteral("terminals")});
    EXPECT_EQ(terminals.status, 1);
    EXPECT_EQ(terminals.out, QString());
    EXPECT_EQ(terminals.err,
              QStringLiteral("quayline-cli: the file is too large to be a terminal catalogue (") +
                  QDir::toNativeSeparators(catalogue) + ")\n");

    const CliRun cable = cli({QStringLiteral("cable"), QStringLiteral("K-27")});
    EXPECT_EQ(cable.status, 1);
    EXPECT_EQ(cable.out, QString());
    EXPECT_EQ(cable.err,
              QStringLiteral("quayline-cli: the file is too large to be a cable index (K-27 in ") +
                  QDir::toNativeSeparators(index) + ")\n");
}

// A link (to a device, or leading nowhere) or a FIFO at a shipped file's
// name is left alone and named; the shipped copy is listed instead, and
// nothing is made where a link leads.
TEST_F(CliCatalogue, whatHoldsAShippedNameIsLeftAloneAndTheShippedCopyRead) {
    // A separate folder holds the place the logo's link leads to, so a file created through that
    // link can be told apart from anything in the program folder.
    test::TempFiles outside;
    const QString nowhere = outside.path(QStringLiteral("made"));
    const QString catalogue = home.path(QStringLiteral("terminal.txt"));
    const QString index = home.path(QStringLiteral("cables.yxx"));
    const QString logo = home.path(QStringLiteral("Mainqrb2.gif"));
    for (const auto& p : test::kPlantedFiles) {
        if (p.regular) continue;
        SCOPED_TRACE(p.what);
        // Takes away what the previous round planted. In the first round there is nothing to
        // remove, and the result is ignored for that reason.
        for (const QString& name : {catalogue, index, logo}) QFile::remove(name);
        ASSERT_TRUE(p.plant(catalogue));
        ASSERT_EQ(::mkfifo(QFile::encodeName(index).constData(), 0600), 0);
        ASSERT_TRUE(test::plant_link(logo, nowhere));
        // The message lists all three names in this order for either command, even though neither
        // lists the logo. What holds the catalogue's name must therefore be a link in every round,
        // while the index is a FIFO.
        const QString left_alone = QStringLiteral(
                                       "quayline-cli: the shipped catalogue could not be copied "
                                       "to %1: %2 is a symbolic link, left alone; %3 is a FIFO, "
                                       "left alone; %4 is a symbolic link, left alone\n")
                                       .arg(home.path(QString()), catalogue, index, logo);

        const CliRun terminals = cli({QStringLiteral("terminals"), QStringLiteral("hp 700/6")});
        // The obstacles are only reported on standard error; the listing itself is complete and
        // the status stays 0.
        EXPECT_EQ(terminals.status, 0);
        EXPECT_TRUE(terminals.out.contains(QStringLiteral("HP 700/60   18  V-12")))
            << terminals.out.toStdString();
        EXPECT_EQ(terminals.err, left_alone +
                                     "quayline-cli: reading the shipped copy, read only: " +
                                     QStringLiteral(QUAYLINE_SOURCE_DATA_DIR) + "/terminal.txt\n");

        const CliRun cable = cli({QStringLiteral("cable"), QStringLiteral("K-27")});
        EXPECT_EQ(cable.status, 0);
        EXPECT_TRUE(cable.out.startsWith(QStringLiteral("CABLE K-27\n")));
        EXPECT_EQ(cable.err, left_alone + "quayline-cli: reading the shipped copy, read only: " +
                                 QStringLiteral(QUAYLINE_SOURCE_DATA_DIR) + "/cables.yxx\n");

        EXPECT_TRUE(QFileInfo(catalogue).isSymLink());
        EXPECT_TRUE(QFileInfo(logo).isSymLink());
        struct stat st {};
        // lstat looks at the name itself without following a link or opening the FIFO. Opening a
        // FIFO to read would wait for a writer.
        ASSERT_EQ(::lstat(QFile::encodeName(index).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        EXPECT_FALSE(QFileInfo::exists(nowhere));
    }
}

// A program folder that cannot be made (below a file, so that root cannot
// either): the shipped copies are read, and the user is told that the copy
// could not be made and where it would go.
TEST_F(CliCatalogue, withoutAProgramFolderTheShippedCopyIsRead) {
    const QString file = home.write(QStringLiteral("file"), "a file");
    const QString folder = file + QStringLiteral("/Quayline");
    // Replaces the folder set by the fixture for this test only, as the destructor clears the
    // variable afterwards. The path runs through a regular file, so no folder can be made there
    // whatever the user's rights.
    qputenv("QUAYLINE_HOME", QFile::encodeName(folder));
    const QString cannot = QStringLiteral(
                               "quayline-cli: the shipped catalogue could not be copied "
                               "to %1: the folder %1 does not take new files (")
                               .arg(folder);

    const CliRun terminals = cli({QStringLiteral("terminals"), QStringLiteral("hp 700/6")});
    EXPECT_EQ(terminals.status, 0);
    EXPECT_TRUE(terminals.out.contains(QStringLiteral("HP 700/60   18  V-12")));
    // The reason in the parentheses is not compared. The start is checked up to the opening one
    // and the end from the closing one, because its wording may depend on the system.
    EXPECT_TRUE(terminals.err.startsWith(cannot)) << terminals.err.toStdString();
    EXPECT_TRUE(terminals.err.endsWith(QStringLiteral(
        ")\nquayline-cli: reading the shipped copy, read only: " QUAYLINE_SOURCE_DATA_DIR
        "/terminal.txt\n")))
        << terminals.err.toStdString();

    const CliRun cable = cli({QStringLiteral("cable"), QStringLiteral("K-27")});
    EXPECT_EQ(cable.status, 0);
    EXPECT_TRUE(cable.out.startsWith(QStringLiteral("CABLE K-27\n")));
    EXPECT_TRUE(cable.err.startsWith(cannot)) << cable.err.toStdString();
    EXPECT_TRUE(cable.err.endsWith(QStringLiteral(
        "quayline-cli: reading the shipped copy, read only: " QUAYLINE_SOURCE_DATA_DIR
        "/cables.yxx\n")));
}

// The catalogue's and the cable index's texts reach the terminal escaped
// and cut, whatever a planted file holds.
TEST_F(CliCatalogue, controlCharactersOfTheCatalogueAreShownEscaped) {
    // One entry carries a bell and escape sequences in its name and notes, the other a name of a
    // million characters. Numbers 42 and 43 let each be listed alone, so the long name cannot
    // widen the first table.
    home.write(QStringLiteral("terminal.txt"),
               "rem --- LAST UPDATED: 03-21-2025\r\n"
               "BELL\a\x1B[2J,42,K-27,QRB2/\x1B]0;OWNED\aNOTE\r\n" +
                   QByteArray(1000000, 'W') + ",43,K-27,QRB2/LONG\r\n");
    QByteArray cable = "K-27,,DB9F.BMP";
    // Of the twenty labels, indexes 0 to 5 are the keyboard side, 6 to 11 the system side and 12
    // to 19 the base. Index 12 is thus the base label on row 1.
    for (int i = 0; i < 20; ++i) cable += i == 12 ? ",GND\x1BM\a" : ",P" + QByteArray::number(i);
    home.write(QStringLiteral("cables.yxx"), cable + "\r\n");

    const CliRun bell = cli({QStringLiteral("terminals"), QStringLiteral("42")});
    EXPECT_EQ(bell.status, 0) << bell.err.toStdString();
    // Widths are counted after escaping: the name becomes 4 + 4 + 4 + 3 = 15 characters, and NUM
    // starts after 17.
    EXPECT_EQ(bell.out.toStdString(),
              QStringLiteral("NAME             NUM  CABLE  BASE    NOTES\n"
                             "BELL\\x07\\x1B[2J   42  K-27   QRB2    \\x1B]0;OWNED\\x07NOTE\n"
                             "(catalogue last updated 03-21-2025)\n")
                  .toStdString());

    const CliRun wide = cli({QStringLiteral("terminals"), QStringLiteral("43")});
    EXPECT_EQ(wide.status, 0) << wide.err.toStdString();
    // Both checks are needed. The text below would also be found after a longer run of W, and it
    // is this limit on each line that shows the name was really cut.
    for (const QString& line : wide.out.split(QLatin1Char('\n')))
        EXPECT_LT(line.size(), 200) << line.left(100).toStdString();
    EXPECT_TRUE(wide.out.contains(QString(80, QLatin1Char('W')) + QStringLiteral("...")));

    const CliRun drawing = cli({QStringLiteral("cable"), QStringLiteral("K-27")});
    EXPECT_EQ(drawing.status, 0) << drawing.err.toStdString();
    EXPECT_TRUE(drawing.out.contains(QStringLiteral("GND\\x1BM\\x07")))
        << drawing.out.toStdString();
    // No raw escape or bell may be left anywhere in the three outputs, including places that the
    // checks above do not compare.
    for (const CliRun& r : {bell, wide, drawing}) {
        EXPECT_FALSE(r.out.contains(QLatin1Char('\x1B')));
        EXPECT_FALSE(r.out.contains(QLatin1Char('\a')));
    }
}

}  // namespace
}  // namespace quayline
