/*
 * Runs the command line program's commands, barcode and sheets commands and checks the exit
 * status, the text printed and the files left on disk. Each test owns a temporary folder, puts a
 * configuration there with cfg_file where it needs one, and names outputs below it, so the tests
 * share no files. Expected results are literals or come from a second source: the drawing
 * functions called directly, another command's output, or the barcodes read back from a finished
 * PDF. In these tests status 2 goes with refused input and 1 with output that could not be
 * written.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "core/param_table.h"
#include "sheets/barcode_picture.h"
#include "support/cli_run.h"
#include "support/file_size_limit.h"
#include "support/file_tree.h"
#include "support/pdf_barcodes.h"
#include "support/poppler.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

using test::cli;
using test::CliRun;

// A configuration file of the default cells with some changed.
QString cfg_file(test::TempFiles& dir, const std::map<int, int>& changes) {
    // Writes one line per cell in ascending order, so a line's position is its cell number. With
    // {{2, 65}} the third line becomes " 65 " and the others keep their defaults. A key outside 0
    // to kDefaultCfgSize - 1 is never looked up and changes nothing.
    const auto cells = default_configuration();
    QByteArray bytes;
    for (int a = 0; a < kDefaultCfgSize; ++a) {
        const auto it = changes.find(a);
        bytes += ' ' + QByteArray::number(it == changes.end() ? cells[a] : it->second) + " \r\n";
    }
    // The name is fixed, so a second call in the same folder targets the same c.cfg. Finish the
    // run that reads one configuration before making the next. The PDF numbering test also expects
    // this name in the text of each page.
    return dir.write(QStringLiteral("c.cfg"), bytes);
}

TEST(CliSheets, commandsPrintsTheSheetsCommandList) {
    test::TempFiles dir;
    CliRun r = cli({QStringLiteral("commands"), cfg_file(dir, {})});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QStringLiteral(
                  "A,%FF%,Configure Base|\n0,0,Return to Default|\nA,%FF%,End Configure Base|\n"));

    // With --modify-only the Return to Default line is gone, and the cells that differ are listed
    // instead. Cell 2 shows up as "4,2,65,1". Cell 38 shows up with 239, which is 0xEF: all bits
    // but 0x10, a bit that the value 0x20 lacks too.
    r = cli({QStringLiteral("commands"), cfg_file(dir, {{0x02, 65}, {38, 0x20}, {49, 5}}),
             QStringLiteral("--modify-only")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(
        r.out,
        QStringLiteral(
            "A,%MT%,ENTER/EXIT RS485|\nA,%FF%,Configure Base|\n4,2,65,1,Preamble 1|\n"
            "A,%FF%,End Configure Base|\n1,38,239,0,NOT SEND ID|\nA,%MT%,ENTER/EXIT RS485|\n"));

    // The barcode data of each command instead.
    r = cli({QStringLiteral("commands"), cfg_file(dir, {{0x02, 65}}), QStringLiteral("--data")});
    EXPECT_EQ(r.status, 0);
    // Without --modify-only the reset command is back, as 00 on the second line. The preamble's
    // value 65 appears in hexadecimal, as the 41 that ends 402141.
    EXPECT_EQ(r.out, QStringLiteral("%FF%\n00\n402141\n%FF%\n"));

    // The three refusals are a missing file name, an unknown option, and --data together with
    // --words. This test creates no a.cfg, so getting the usage text instead of a file error shows
    // that the arguments are judged before the file is opened.
    for (const QStringList& bad :
         {QStringList{QStringLiteral("commands")},
          QStringList{QStringLiteral("commands"), QStringLiteral("a.cfg"),
                      QStringLiteral("--what")},
          QStringList{QStringLiteral("commands"), QStringLiteral("a.cfg"), QStringLiteral("--data"),
                      QStringLiteral("--words")}}) {
        r = cli(bad);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: commands FILE.cfg [--modify-only]")));
    }
}

TEST(CliSheets, barcodeDrawsOnePicture) {
    test::TempFiles dir;
    const QString out = dir.path(QStringLiteral("b.bmp"));
    CliRun r = cli({QStringLiteral("barcode"), QStringLiteral("126=?00"), out});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The expected bytes are drawn in this process with the same encoder and the arguments 1 and
    // 27, so the test ties the command to that size without a stored picture. The encoder's result
    // is dereferenced unchecked, which needs a text that it can encode.
    EXPECT_EQ(dir.read(QStringLiteral("b.bmp")),
              bmp_bytes(draw_code128(*encode_code128(QStringLiteral("126=?00")), 1, 27)));

    // Refused text must leave no file at all, not even an empty one. The second text is refused
    // for its tab, a control character inside otherwise plain letters.
    for (const char* text : {"", "tab\there"}) {
        r = cli({QStringLiteral("barcode"), QString::fromLatin1(text),
                 dir.path(QStringLiteral("x.bmp"))});
        EXPECT_EQ(r.status, 2) << text;
        EXPECT_TRUE(r.err.contains(QStringLiteral("nothing written")));
        EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("x.bmp"))));
    }
}

TEST(CliSheets, sheetsWritesEveryPageAsHtml) {
    test::TempFiles dir;
    // Six preambles: nine commands, two pages.
    const QString cfg = cfg_file(dir, {{2, 65}, {3, 66}, {4, 67}, {5, 68}, {6, 69}, {7, 70}});
    // The test only names this folder and does not make it; the run has to create it and the
    // levels below.
    const QString out = dir.path(QStringLiteral("out"));
    const CliRun r = cli({QStringLiteral("sheets"), cfg, QStringLiteral("--out"), out,
                          QStringLiteral("--customer"), QStringLiteral("Acme <&>"),
                          QStringLiteral("--name"), QStringLiteral("North")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The customer's name takes two forms. As a folder it is upper-cased with < and > replaced by
    // an underscore, so "Acme <&>" gives "ACME _&_". In the page it keeps its case and is escaped
    // as HTML.
    const QString folder = QDir(out).filePath(QStringLiteral("ACME _&_"));
    EXPECT_EQ(r.out, folder + QStringLiteral("/SHEET_1/SHEET_1.HTM\n") + folder +
                         QStringLiteral("/SHEET_2/SHEET_2.HTM\n"));

    QFile second(folder + QStringLiteral("/SHEET_2/SHEET_2.HTM"));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const QByteArray html = second.readAll();
    EXPECT_TRUE(html.contains("<strong>Acme &lt;&amp;&gt;</strong>"));
    EXPECT_TRUE(html.contains("<strong> North</strong>"));
    EXPECT_TRUE(html.contains("<p align=\"center\">-  2 of 2 -</p>"));
    EXPECT_TRUE(html.contains("height=\"41\"><p>End Configure Base</p>"));
    // A page takes eight commands, so the first folder holds eight pictures and the page itself,
    // nine files. The ninth command, End Configure Base, is alone on the second page.
    EXPECT_EQ(QDir(folder + QStringLiteral("/SHEET_1")).entryList(QDir::Files).size(), 9);
    // A picture under the general barcode file name must not be left at the top of the output
    // folder.
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(kBarcodeFileName)));

    // The first set of arguments names no output at all, the second a paper size that is not
    // offered. Both must show the two forms of the usage, for --out and for --pdf.
    for (const QStringList& args :
         {QStringList{QStringLiteral("sheets"), cfg},
          QStringList{QStringLiteral("sheets"), cfg, QStringLiteral("--pdf"),
                      QStringLiteral("x.pdf"), QStringLiteral("--paper"), QStringLiteral("a3")}}) {
        const CliRun bad = cli(args);
        EXPECT_EQ(bad.status, 2);
        EXPECT_TRUE(bad.err.contains(QStringLiteral("usage: sheets FILE.cfg --out DIR")));
        EXPECT_TRUE(bad.err.contains(QStringLiteral("sheets FILE.cfg --pdf OUT.pdf")));
    }
}

TEST(CliSheets, sheetsWritesOnePdfOnThePaperAsked) {
    test::TempFiles dir;
    const QString cfg = cfg_file(dir, {{2, 65}, {3, 66}, {4, 67}, {5, 68}, {6, 69}, {7, 70}});
    const struct {
        QStringList paper;
        const char* size;
    } cases[] = {{{}, "(A4)"}, {{QStringLiteral("--paper"), QStringLiteral("letter")}, "(letter)"}};
    // Both rounds write to the same path, so the second also covers replacing a finished PDF. The
    // first passes no --paper and so pins A4 as the default. Only the end of the page size is
    // compared, because the tool prints the measurements before the paper's name.
    for (const auto& c : cases) {
        const QString pdf = dir.path(QStringLiteral("sheet.pdf"));
        const CliRun r =
            cli(QStringList{QStringLiteral("sheets"), cfg, QStringLiteral("--pdf"), pdf,
                            QStringLiteral("--customer"), QStringLiteral("Acme")} +
                c.paper);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, pdf + QStringLiteral("\n"));
        EXPECT_EQ(test::pdf_info(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
        EXPECT_TRUE(
            test::pdf_info(pdf, QStringLiteral("Page size")).endsWith(QLatin1String(c.size)));
    }

    // The parent folder does not exist. Unlike --out, --pdf does not create it, and the run fails
    // with status 1.
    const QString nowhere = dir.path(QStringLiteral("missing/sheet.pdf"));
    const CliRun r = cli({QStringLiteral("sheets"), cfg, QStringLiteral("--pdf"), nowhere});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("quayline-cli: ") + nowhere + QStringLiteral(": ")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

// The PDF numbers its barcodes as quayline-cli commands lists them, and its
// captions carry their values in the words of info.
TEST(CliSheets, thePdfNumbersEachBarcodeByItsPlaceInTheCommandList) {
    test::TempFiles dir;
    // Terminal 12, UK keyboard, preambles STX A B, 1200 baud, Caps Lock: ten
    // commands, two pages.
    const QString cfg = cfg_file(
        dir, {{0x00, 12}, {0x01, 6}, {0x02, 2}, {0x03, 'A'}, {0x04, 'B'}, {0x13, 0x4D}, {0x2E, 3}});
    // Three lists of the same configuration are compared: the barcode data, the words, and later
    // what the PDF shows. Seven changed cells and the three fixed commands make ten entries, and
    // the list's order is what gives each its number.
    const QStringList data = cli({QStringLiteral("commands"), cfg, QStringLiteral("--data")})
                                 .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const CliRun words = cli({QStringLiteral("commands"), cfg, QStringLiteral("--words")});
    EXPECT_EQ(words.status, 0) << words.err.toStdString();
    EXPECT_EQ(words.out, QStringLiteral("1. Configure Base\n"
                                        "2. Return to Default\n"
                                        "3. Terminal number: 12\n"
                                        "4. Keyboard type: UK\n"
                                        "5. Preamble 1: STX\n"
                                        "6. Preamble 2: A\n"
                                        "7. Preamble 3: B\n"
                                        "8. 1200 Baud\n"
                                        "9. CapsLock active\n"
                                        "10. End Configure Base\n"));
    // This has to stop the test on a mismatch, as the loops below rely on ten entries.
    ASSERT_EQ(data.size(), 10);
    // The same words as info gives.
    const QStringList info = cli({QStringLiteral("info"), cfg}).out.split(QLatin1Char('\n'));
    for (const char* line : {"Terminal code: 12", "Keyboard country: UK", "Preamble 1: STX"})
        EXPECT_TRUE(info.contains(QLatin1String(line))) << line;

    const QString pdf = dir.path(QStringLiteral("sheet.pdf"));
    const CliRun r = cli({QStringLiteral("sheets"), cfg, QStringLiteral("--pdf"), pdf,
                          QStringLiteral("--customer"), QStringLiteral("Acme"),
                          QStringLiteral("--name"), QStringLiteral("North")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList captions = words.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int page = 1; page <= 2; ++page) {
        const QString n = QString::number(page);
        // Each page is extracted alone, so a caption on the wrong page is noticed. Collapsing the
        // white space lets a caption match even where the layout breaks it over two lines.
        const QString text = test::run_poppler(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                                pdf, QStringLiteral("-")})
                                 .simplified();
        // Page 1 covers indexes 0 to 7 and page 2 indexes 8 and 9, the upper end being cut at ten.
        for (int i = (page - 1) * 8; i < std::min(page * 8, 10); ++i)
            EXPECT_TRUE(text.contains(captions[i])) << captions[i].toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Scan the barcodes in the order of their numbers.")));
        EXPECT_TRUE(text.contains(QStringLiteral("| c.cfg page %1 of 2").arg(page)))
            << text.toStdString();
    }
    // Keys start at 1 like the printed numbers. Comparing whole maps catches a missing, extra or
    // swapped barcode alike, at a coarse and at a fine resolution.
    std::map<int, QString> expected;
    for (int i = 0; i < data.size(); ++i) expected[i + 1] = data[i];
    for (int dpi : {200, 600})
        EXPECT_EQ(test::numbered_barcodes(pdf, dpi, dir.path(QString())), expected) << dpi;

    const CliRun help = cli({QStringLiteral("--help")});
    EXPECT_TRUE(
        help.out.contains(QStringLiteral("commands FILE.cfg [--modify-only] [--data | --words]")));
}

// A link planted below the output folder is refused and named; the run
// fails and nothing changes where the link leads.
TEST(CliSheets, sheetsNeverFollowALinkBelowTheOutputFolder) {
    test::TempFiles dir;
    const QString cfg = cfg_file(dir, {});
    const QString out = dir.path(QStringLiteral("out"));
    const QString elsewhere = dir.path(QStringLiteral("elsewhere"));
    const struct {
        const char* link;    // below the output folder
        const char* target;  // below `elsewhere`
    } cases[] = {
        {"ACME", ""},
        {"ACME/SHEET_1", "SHEET_1"},
        {"ACME/SHEET_1/SHEET_1.HTM", "SHEET_1/SHEET_1.HTM"},
        {"ACME/SHEET_1/SHEET_1.HTM", "created.HTM"},  // leads nowhere
    };
    // Each case puts the link at a different level: customer folder, sheet folder, then the page
    // file. The customer "acme" becomes the folder ACME, which is why the planted paths match what
    // the run will try to use.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // Both trees are cleared and rebuilt in every round, or the link of the previous case
        // would still be in the way. The output tree goes first, together with its link.
        QDir(out).removeRecursively();
        QDir(elsewhere).removeRecursively();
        const QString link = out + QLatin1Char('/') + QString::fromLatin1(c.link);
        QDir().mkpath(QFileInfo(link).path());
        QDir().mkpath(elsewhere + QStringLiteral("/SHEET_1"));
        // This file lies exactly where a page written through one of the first three links would
        // land, so following the link would overwrite it. In the last case following it would
        // create created.HTM. The tree comparison below shows either.
        dir.write(QStringLiteral("elsewhere/SHEET_1/SHEET_1.HTM"), "precious");
        ASSERT_TRUE(
            QFile::link(elsewhere + QLatin1Char('/') + QString::fromLatin1(c.target), link));
        const auto before = test::file_tree(elsewhere);

        const CliRun r = cli({QStringLiteral("sheets"), cfg, QStringLiteral("--out"), out,
                              QStringLiteral("--customer"), QStringLiteral("acme")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, QStringLiteral("quayline-cli: ") + link +
                             QStringLiteral(": It is a symbolic link; nothing is written or "
                                            "removed through a link.\n"));
        EXPECT_EQ(test::file_tree(elsewhere), before);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

// quayline-cli run with its files limited to `bytes`, as on a full disk;
// its standard error goes to `err`. std::nullopt where that cannot be done.
std::optional<int> cli_on_a_full_disk(long bytes, const QStringList& args, const QString& err) {
    // The words own the bytes that argv points into, so they are all collected before the first
    // pointer is taken and must outlive the call. execv expects writable strings and a closing
    // null pointer.
    std::vector<QByteArray> words{QByteArrayLiteral(QUAYLINE_CLI)};
    for (const QString& a : args) words.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const QByteArray err_path = QFile::encodeName(err);
    return test::run_with_file_size_limit(bytes, [&] {
        ::dup2(::open(err_path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        ::dup2(::open("/dev/null", O_WRONLY), 1);
        ::execv(argv[0], argv.data());
        // Reached only if execv fails, as a successful call does not return.
        return 127;
    });
}

// A page cut short fails the run with the reason, and is not left behind.
TEST(CliSheets, aFullDiskFailsThePageAndKeepsAnOldPdfWhole) {
    test::TempFiles dir;
    const QString cfg = cfg_file(dir, {{2, 65}});
    // The sizes of a page and its largest picture, from a run on a roomy disk.
    const QString roomy = dir.path(QStringLiteral("roomy"));
    ASSERT_EQ(cli({QStringLiteral("sheets"), cfg, QStringLiteral("--out"), roomy}).status, 0);
    const QFileInfoList files =
        QDir(roomy + QStringLiteral("/NoCustomer/SHEET_1")).entryInfoList(QDir::Files);
    qint64 page = 0, picture = 0;
    // The conditional picks which of the two variables is assigned, so one pass finds the largest
    // page and the largest picture.
    for (const QFileInfo& f : files)
        (f.suffix() == QLatin1String("HTM") ? page : picture) =
            std::max(f.suffix() == QLatin1String("HTM") ? page : picture, f.size());
    // The limit used next is one byte less than the page. This margin ensures that every picture
    // still fits and that the page is the file that fails.
    ASSERT_GT(page, picture + 2);

    const QString out = dir.path(QStringLiteral("out"));
    const QString err = dir.path(QStringLiteral("err.txt"));
    const auto status =
        cli_on_a_full_disk(static_cast<long>(page - 1),
                           {QStringLiteral("sheets"), cfg, QStringLiteral("--out"), out}, err);
    if (!status) GTEST_SKIP() << "this system cannot limit the size of a child's files";
    const QString html = out + QStringLiteral("/NoCustomer/SHEET_1/SHEET_1.HTM");
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(dir.read(QStringLiteral("err.txt")),
              (QStringLiteral("quayline-cli: ") + html + QStringLiteral(": File too large\n"))
                  .toLocal8Bit());
    EXPECT_FALSE(QFileInfo::exists(html));

    // The PDF replaces an old file only once complete.
    const QString roomy_pdf = dir.path(QStringLiteral("roomy.pdf"));
    ASSERT_EQ(cli({QStringLiteral("sheets"), cfg, QStringLiteral("--pdf"), roomy_pdf}).status, 0);
    const QByteArray old = "an old sheet";
    const QString pdf = dir.write(QStringLiteral("sheet.pdf"), old);
    // Half the size of a complete PDF stops the writing midway. The error file is reused, and
    // opening it truncated keeps the earlier message out of this check.
    const auto pdf_status =
        cli_on_a_full_disk(static_cast<long>(QFileInfo(roomy_pdf).size() / 2),
                           {QStringLiteral("sheets"), cfg, QStringLiteral("--pdf"), pdf}, err);
    ASSERT_TRUE(pdf_status);
    EXPECT_EQ(*pdf_status, 1);
    EXPECT_TRUE(dir.read(QStringLiteral("err.txt"))
                    .startsWith(("quayline-cli: " + pdf + ": ").toLocal8Bit()));
    EXPECT_EQ(dir.read(QStringLiteral("sheet.pdf")), old);
    // The pattern also matches names that merely begin with sheet.pdf, so a partial file left
    // beside the old one under such a name would fail the test.
    EXPECT_EQ(QDir(dir.path(QString())).entryList({QStringLiteral("sheet.pdf*")}, QDir::Files),
              QStringList{QStringLiteral("sheet.pdf")});
}

}  // namespace
}  // namespace quayline
