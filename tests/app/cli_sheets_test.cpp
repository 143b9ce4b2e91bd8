#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/param_table.h"
#include "sheets/barcode_picture.h"
#include "support/cli_run.h"
#include "support/poppler.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

using test::CliRun;

CliRun cli(const QStringList& args) { return test::run_cli(QStringLiteral(QUAYLINE_CLI), args); }

// A configuration file of the default cells with some changed.
QString cfg_file(test::TempFiles& dir, const std::map<int, int>& changes) {
    const auto cells = default_configuration();
    QByteArray bytes;
    for (int a = 0; a < kDefaultCfgSize; ++a) {
        const auto it = changes.find(a);
        bytes += ' ' + QByteArray::number(it == changes.end() ? cells[a] : it->second) + " \r\n";
    }
    return dir.write(QStringLiteral("c.cfg"), bytes);
}

TEST(CliSheets, commandsPrintsTheSheetsCommandList) {
    test::TempFiles dir;
    CliRun r = cli({QStringLiteral("commands"), cfg_file(dir, {})});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QStringLiteral(
                  "A,%FF%,Configure Base|\n0,0,Return to Default|\nA,%FF%,End Configure Base|\n"));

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
    EXPECT_EQ(r.out, QStringLiteral("%FF%\n00\n402141\n%FF%\n"));

    for (const QStringList& bad : {QStringList{QStringLiteral("commands")},
                                   QStringList{QStringLiteral("commands"), QStringLiteral("a.cfg"),
                                               QStringLiteral("--what")}}) {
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
    EXPECT_EQ(dir.read(QStringLiteral("b.bmp")),
              bmp_bytes(draw_code128(*encode_code128(QStringLiteral("126=?00")), 1, 27)));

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
    const QString out = dir.path(QStringLiteral("out"));
    const CliRun r = cli({QStringLiteral("sheets"), cfg, QStringLiteral("--out"), out,
                          QStringLiteral("--customer"), QStringLiteral("Acme <&>"),
                          QStringLiteral("--name"), QStringLiteral("North")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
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
    EXPECT_EQ(QDir(folder + QStringLiteral("/SHEET_1")).entryList(QDir::Files).size(), 9);
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(kBarcodeFileName)));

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

    const QString nowhere = dir.path(QStringLiteral("missing/sheet.pdf"));
    const CliRun r = cli({QStringLiteral("sheets"), cfg, QStringLiteral("--pdf"), nowhere});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("quayline-cli: ") + nowhere + QStringLiteral(": ")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

}  // namespace
}  // namespace quayline
