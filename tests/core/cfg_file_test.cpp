/*
 * Pins down the text form of a configuration file and the steps around it. Formatting turns an
 * AppState into one line per cell followed by two headed sections. Parsing turns bytes into
 * contents, or into a failure with a line number and a reason, and applying copies the contents
 * into an AppState. Reading from disk adds checks on the kind and size of the file, and writing
 * must replace the old file whole or leave it alone. Tests that write files work in a temporary
 * folder of their own, so they share no state.
 */
#include "core/cfg_file.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/param_table.h"
#include "support/file_size_limit.h"
#include "support/temp_files.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace quayline {
namespace {

// The image and its size are separate fields and both must be set. The base and file copies are
// not filled here, so a test that compares those has to go through a load first.
AppState default_state() {
    AppState s;
    const auto cells = default_configuration();
    for (int a = 0; a < static_cast<int>(cells.size()); ++a) s.cfg_image.set(a, cells[a]);
    s.cfg_size = static_cast<int>(cells.size());
    return s;
}

// Splitting at LF leaves an empty piece after a final line end: "a\r\nb\r\n" gives "a\r", "b\r"
// and "". That last piece is checked and dropped, then the CR is cut from each of the others. The
// checks do not stop the test, so a line without its CR still loses its last byte.
QList<QByteArray> lines_of(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    EXPECT_TRUE(lines.last().isEmpty()) << "the last line must end with CR LF";
    lines.removeLast();
    for (auto& l : lines) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return lines;
}

TEST(CfgFileFormat, defaultConfigurationHas107LinesWithBlanksAndCrLf) {
    AppState s = default_state();
    s.link_settings.port = 1;
    const auto lines = lines_of(format_cfg_file(s));
    // 97 cell lines, 8 lines for the RS232 heading and its seven values, and 2 lines for RS485
    // make 107.
    ASSERT_EQ(lines.size(), 107);
    // The line index is the cell address and the value is decimal with a blank on both sides: cell
    // 0x13 holds 0x4A, which is written as 74.
    EXPECT_EQ(lines[0], " 1 ");
    EXPECT_EQ(lines[0x13], " 74 ");
    EXPECT_EQ(lines[96], " 255 ");
    // In the sections a number has a leading blank but no trailing one, while the settings kept as
    // text have neither. Apart from the port set above, these values are what a new AppState
    // starts with.
    const QList<QByteArray> tail = {"RS232 PARAMETERS:", " 1", "9600", "N", "8", "2", " 10", " 0",
                                    "RS485 MODE:",       "OFF"};
    EXPECT_EQ(lines.mid(97), tail);
}

TEST(CfgFileFormat, defaultConfigurationCells) {
    const auto cells = default_configuration();
    // The last address is therefore 0x60. This has to stop the test when it fails, because the
    // checks below index into the cells.
    ASSERT_EQ(cells.size(), 97u);
    EXPECT_EQ(cells[0x00], 0x01);
    EXPECT_EQ(cells[0x01], 0x02);
    EXPECT_EQ(cells[0x12], 0x06);
    EXPECT_EQ(cells[0x13], 0x4A);
    EXPECT_EQ(cells[0x15], 0xC1);
    EXPECT_EQ(cells[0x1E], 0x46);
    EXPECT_EQ(cells[0x27], 0xFF);
    EXPECT_EQ(cells[0x2E], 0x02);
    EXPECT_EQ(cells[0x31], 0x0D);
    EXPECT_EQ(cells[0x5B], 0xFE);
    EXPECT_EQ(cells[0x5F], 0xFE);
    EXPECT_EQ(cells[0x60], 0xFF);
}

TEST(CfgFile, saveThenLoadRoundTripsByteForByte) {
    test::TempFiles dir;
    AppState s = default_state();
    // One cell and all the link settings are moved off their defaults, so a load that forgot to
    // copy a value could not pass by finding the default already there.
    s.cfg_image.set(0x02, 65);
    s.link_settings = {
        3, QStringLiteral("38400"), QStringLiteral("E"), QStringLiteral("7"), QStringLiteral("1.5"),
        13};
    s.link_kind = LinkKind::Keyboard;
    s.rs485_mode = true;
    const QString path = dir.path(QStringLiteral("round.cfg"));
    ASSERT_TRUE(write_cfg_file(s, path).ok());

    const auto r = read_cfg_file(path);
    ASSERT_TRUE(r.ok()) << r.reason().toStdString();
    AppState loaded;
    apply_cfg_contents(loaded, *r);
    EXPECT_EQ(loaded.cfg_size, 97);
    EXPECT_EQ(loaded.cfg_image, s.cfg_image);
    // Applying a file fills the working image and both comparison copies alike, so a configuration
    // just loaded counts as unchanged against the base and against the file.
    EXPECT_EQ(loaded.cfg_base_copy, s.cfg_image);
    EXPECT_EQ(loaded.cfg_file_copy, s.cfg_image);
    EXPECT_EQ(loaded.link_settings, s.link_settings);
    EXPECT_EQ(loaded.link_kind, LinkKind::Keyboard);
    EXPECT_TRUE(loaded.rs485_mode);
    EXPECT_EQ(format_cfg_file(loaded), dir.read(QStringLiteral("round.cfg")));
}

// The link kind is stored as its number. One a file carries besides 0 and 1
// reads as the serial line and is written back as it came.
TEST(CfgFile, theLinkKindKeepsItsNumber) {
    // The first element names std::pair so that the list's type can be deduced; the braced ones
    // are converted to it. The blank in " 0" stands where a minus sign would, which is why "-1"
    // has none.
    for (const auto& [number, keyboard] :
         {std::pair{" 0", false}, {" 1", true}, {" 7", false}, {"-1", false}}) {
        const QByteArray file =
            QByteArray(" 5 \r\nRS232 PARAMETERS:\r\n 0\r\n9600\r\nN\r\n8\r\n2\r\n 10\r\n") +
            number + "\r\nRS485 MODE:\r\nOFF\r\n";
        const auto r = parse_cfg_file(file);
        ASSERT_TRUE(r.ok()) << number;
        AppState s;
        apply_cfg_contents(s, *r);
        EXPECT_EQ(s.via_keyboard(), keyboard) << number;
        // Comparing the whole file shows that 7 and -1 survive as numbers, although both read as
        // the serial line above.
        EXPECT_EQ(format_cfg_file(s), file) << number;
    }
}

TEST(CfgFile, writeReplacesAnOldFileWholeAndLeavesNoTemporaryFile) {
    test::TempFiles dir;
    // The old file is longer than the new one: 97 cell lines of at most 7 bytes plus the sections
    // stay well under 5000. Bytes left over from the old file would show in the comparison.
    const QString path = dir.write(QStringLiteral("old.cfg"), QByteArray(5000, 'x'));
    AppState s = default_state();
    ASSERT_TRUE(write_cfg_file(s, path).ok());
    EXPECT_EQ(dir.read(QStringLiteral("old.cfg")), format_cfg_file(s));
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files).size(), 1);
}

TEST(CfgFile, writeFailureReportsAndCreatesNothing) {
    test::TempFiles dir;
    const QString path = dir.path(QStringLiteral("missing-folder/x.cfg"));
    const Status written = write_cfg_file(default_state(), path);
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.reason().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A disk that fills up during the save: the old file stays whole and the
// failure is told, never reported as written.
TEST(CfgFile, aFullDiskKeepsTheOldFileAndSaysWhy) {
    test::TempFiles dir;
    const QByteArray old_bytes = format_cfg_file(default_state());
    const QString path = dir.write(QStringLiteral("shop.cfg"), old_bytes);
    AppState bigger = default_state();
    // Each added cell takes 7 bytes (" 200 \r\n"), so these 159 cells alone need 1113 bytes and
    // the save must run into the 600-byte limit.
    for (int a = 97; a < 256; ++a) bigger.cfg_image.set(a, 200);
    bigger.cfg_size = 256;
    const auto status = test::run_with_file_size_limit(600, [&] {
        const Status written = write_cfg_file(bigger, path);
        // The outcome is handed back as a number: 0 for a save that claims success, 2 for a
        // failure without a reason, 1 for the expected failure with one.
        return written.ok() ? 0 : written.reason().isEmpty() ? 2 : 1;
    });
    if (!status) GTEST_SKIP() << "this system cannot limit the size of a child's files";
    EXPECT_EQ(*status, 1) << "the save must fail with a reason";
    EXPECT_EQ(dir.read(QStringLiteral("shop.cfg")), old_bytes);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files).size(), 1);
}

// What is not a plain file is refused with a reason instead of blocking.
TEST(CfgFile, onlyPlainFilesAreRead) {
    test::TempFiles dir;
    // An empty name gives the path of the temporary folder itself.
    const auto folder = read_cfg_file(dir.path(QString()));
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.reason(), QStringLiteral("it is not a regular file"));
    EXPECT_TRUE(folder.failure().is(Failure::Kind::BadInput));
#ifdef Q_OS_UNIX
    const QString fifo = dir.path(QStringLiteral("pipe.cfg"));
    // Nobody writes to this FIFO, so an ordinary blocking open for reading would wait forever and
    // hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto piped = read_cfg_file(fifo);
    ASSERT_FALSE(piped.ok());
    EXPECT_EQ(piped.reason(), QStringLiteral("it is not a regular file"));
    // This device never reaches an end of file, so reading it to the end would not return.
    const auto device = read_cfg_file(QStringLiteral("/dev/zero"));
    EXPECT_FALSE(device.ok());
#endif
    // Two MiB of blanks hold no bad text, since a blank line reads as a zero cell. It is the size
    // that gets the file refused.
    const auto huge =
        read_cfg_file(dir.write(QStringLiteral("huge.cfg"), QByteArray(2 << 20, ' ')));
    ASSERT_FALSE(huge.ok());
    EXPECT_TRUE(huge.failure().is(Failure::Kind::BadInput));
}

// One accepted file and what it parses to. For rs485, nullopt means that the section is absent,
// while false means that it is present with a word other than ON.
struct OddFile {
    const char* name;
    QByteArray bytes;
    std::vector<std::uint8_t> cells;
    bool has_rs232;
    std::optional<bool> rs485;
};

TEST(CfgFileParse, acceptsTheOddFormsOfTheFormat) {
    // Cells are collected in order wherever they stand, so a value after the sections still goes
    // to the next free address: in "sections first" the 5 becomes cell 0. A number may have a
    // sign, and text after its digits is dropped, so " 12 x" gives 12. A blank line counts as a
    // zero and is not skipped, even at the end.
    const std::vector<OddFile> cases = {
        {"values only", " 1 \r\n 2 \r\n", {1, 2}, false, std::nullopt},
        {"no blanks", "65\r\n7\r\n", {65, 7}, false, std::nullopt},
        {"blank line is a zero cell", " 1 \r\n\r\n 3 \r\n", {1, 0, 3}, false, std::nullopt},
        {"blank line after the sections",
         " 1 \r\nRS485 MODE:\r\nOFF\r\n\r\n",
         {1, 0},
         false,
         false},
        {"mixed case on", " 9 \r\nRS485 MODE:\r\noN\r\n", {9}, false, true},
        {"other word is off", "RS485 MODE:\r\nyes\r\n", {}, false, false},
        {"sections first",
         "RS485 MODE:\r\nON\r\nRS232 PARAMETERS:\r\n 2\r\n4800\r\nE\r\n7\r\n1\r\n 13\r\n 0\r\n 5 "
         "\r\n",
         {5},
         true,
         true},
        {"LF only", " 1 \n 2 \n", {1, 2}, false, std::nullopt},
        {"no final line end", " 1 \r\n 2 ", {1, 2}, false, std::nullopt},
        {"blank line reads zero", " 5 \r\n   \r\n\r\n", {5, 0, 0}, false, std::nullopt},
        {"a sign without digits reads zero", "-\r\n+x\r\n", {0, 0}, false, std::nullopt},
        {"trailing text after digits", " 12 x\r\n+7\r\n", {12, 7}, false, std::nullopt},
        {"empty file", "", {}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = parse_cfg_file(c.bytes);
        ASSERT_TRUE(r.ok()) << r.reason().toStdString();
        EXPECT_EQ(r->cells, c.cells);
        EXPECT_EQ(r->rs232.has_value(), c.has_rs232);
        EXPECT_EQ(r->rs485_mode, c.rs485);
    }
}

TEST(CfgFileParse, rs232SectionIsTakenByPosition) {
    const auto r =
        parse_cfg_file("RS232 PARAMETERS:\r\n 4\r\n38400\r\nO\r\n7\r\n1.5\r\n 13\r\n 1\r\n");
    ASSERT_TRUE(r.ok());
    const auto& section = *r->rs232;
    // The speed and the three settings after it stay text, so "1.5" needs no conversion; the port,
    // the 13 and the link kind are read as numbers.
    EXPECT_EQ(section.link, (LinkSettings{4, QStringLiteral("38400"), QStringLiteral("O"),
                                          QStringLiteral("7"), QStringLiteral("1.5"), 13}));
    EXPECT_EQ(section.link_kind, LinkKind::Keyboard);
    // The heading is case-sensitive: in lower case it is a line of text, which
    // no configuration file holds.
    EXPECT_FALSE(parse_cfg_file("rs232 parameters:\r\n").ok());
}

TEST(CfgFileParse, refusesMalformedFilesNamingTheLine) {
    QByteArray full;
    for (int i = 0; i < 256; ++i) full += " 1 \r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        int line;
        std::string reason;
    } cases[] = {
        {"value above 255", " 1 \r\n 256 \r\n", 2, "the value 256 is outside 0..255"},
        {"negative value", "-1\r\n", 1, "the value -1 is outside 0..255"},
        {"huge value", "99999999999999999999\r\n", 1,
         "the value 99999999999999999999 is outside 0..255"},
        {"257th value", full + " 1 \r\n", 257, "the file holds more than 256 values"},
        {"cut inside RS232", " 1 \r\nRS232 PARAMETERS:\r\n 1\r\n9600\r\n", 5,
         "the file ends inside the RS232 PARAMETERS section"},
        {"cut after RS485", "RS485 MODE:\r\n", 2, "the file ends after RS485 MODE:"},
        {"text is not a cell", " 1 \r\nabc\r\n", 2, "\"abc\" is not a cell value"},
        {"a password list", "hunter2\r\nletmein\r\n", 1, "\"hunter2\" is not a cell value"},
        {"binary bytes",
         QByteArray("\x7F"
                    "ELF\x02\x01",
                    6),
         1, "\"\\x7FELF\\x02\\x01\" is not a cell value"},
        {"control characters are shown escaped", "\x1B[2J\a\r\n", 1,
         "\"\\x1B[2J\\x07\" is not a cell value"},
        {"a long line is cut", QByteArray(200, 'z'), 1,
         "\"" + std::string(80, 'z') + "...\" is not a cell value"},
        {"port too large", "RS232 PARAMETERS:\r\n 70000\r\n9600\r\nN\r\n8\r\n2\r\n 10\r\n 0\r\n", 2,
         "the port number is too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = parse_cfg_file(c.bytes);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.failure().line, c.line);
        EXPECT_EQ(r.reason().toStdString(), c.reason);
        EXPECT_TRUE(r.failure().is(Failure::Kind::BadInput));
    }
    // Exactly 256 values is a full image, not an error.
    EXPECT_TRUE(parse_cfg_file(full).ok());
}

// The separator kept is the one the path uses, on any platform, and a bare name gets no dots in
// front.
TEST(ShortenPath, keepsTheNameAfterTheLastSeparator) {
    EXPECT_EQ(shorten_path(QStringLiteral("C:\\configs\\shop.cfg")),
              QStringLiteral("...\\shop.cfg"));
    EXPECT_EQ(shorten_path(QStringLiteral("/home/tech/shop.cfg")), QStringLiteral(".../shop.cfg"));
    EXPECT_EQ(shorten_path(QStringLiteral("shop.cfg")), QStringLiteral("shop.cfg"));
}

}  // namespace
}  // namespace quayline
