// Whatever text the tool is given (a file name, an argument, a customer) is
// printed so that it cannot drive the terminal: no control character of it
// reaches standard output or standard error, only its visible escape.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <string>

#include "support/cfg_files.h"
#include "support/cli_run.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

// Clears the screen, retitles the window and rings the bell.
const QString kDriving = QStringLiteral("\x1B[2J\x1B]0;X\x07");
const QString kDrivingShown = QStringLiteral("\\x1B[2J\\x1B]0;X\\x07");
// DEL, a C1 control and an override of the writing direction.
const QString kHidden = QStringLiteral("\x7F") + QChar(0x9B) + QChar(0x202E);
const QString kHiddenShown = QStringLiteral("\\x7F\\x9B\\u202E");

// The first character of `text` a terminal would act on, as U+XXXX; empty
// when there is none. Written out here rather than taken from the tool.
std::string first_control(const QString& text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const bool control = (c < 0x20 && c != u'\n' && c != u'\t') || (c >= 0x7F && c <= 0x9F) ||
                             c == 0x061C || c == 0x200E || c == 0x200F ||
                             (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        if (control)
            return QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0')).toStdString();
    }
    return {};
}

TEST(CliEscaping, argumentsPathsAndNamesArePrintedEscaped) {
    test::TempFiles dir;
    const QString cfg = dir.write(QStringLiteral("c.cfg"), test::default_file_with({{0x02, 65}}));
    const QString missing = dir.path(QStringLiteral("gone") + kDriving + kHidden + ".cfg");
    const QString nowhere = dir.path(QStringLiteral("no") + kDriving + "/tty");
    const struct {
        const char* what;
        QStringList args;
        int status;
        QString says;  // in the output or the errors, as printed
    } cases[] = {
        {"missing file",
         {"info", missing},
         2,
         dir.path("gone") + kDrivingShown + kHiddenShown + ".cfg: the file doesn't exist"},
        {"unknown command", {kDriving + "info"}, 2, "unknown command '" + kDrivingShown + "info'"},
        {"unknown option",
         {"version", "--port", "/dev/null", "--x" + kDriving},
         2,
         "unknown option --x" + kDrivingShown},
        {"bad --settings",
         {"version", "--port", "/dev/null", "--settings", "9600" + kHidden},
         2,
         "bad line settings '9600" + kHiddenShown + "'"},
        {"a device that cannot be opened, traced",
         {"version", "--port", nowhere, "--trace"},
         1,
         "(COM1 is " + dir.path("no") + kDrivingShown + "/tty)"},
        {"barcode output",
         {"barcode", "X", nowhere},
         1,
         dir.path("no") + kDrivingShown + "/tty: nothing written"},
        {"customer in the pages' paths",
         {"sheets", cfg, "--out", dir.path("out"), "--customer", "c" + kHidden},
         0,
         // The folder's name drops them as it drops separators.
         QDir(dir.path("out")).filePath("C___/SHEET_1/SHEET_1.HTM")},
        {"letters of any script stay as they are",
         {"info", dir.path(QStringLiteral("café ΩΜ.cfg"))},
         2,
         dir.path(QStringLiteral("café ΩΜ.cfg")) + ": the file doesn't exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::CliRun r = test::run_cli(QStringLiteral(QUAYLINE_CLI), c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_EQ(first_control(r.out), "") << r.out.toStdString();
        EXPECT_EQ(first_control(r.err), "") << r.err.toStdString();
        EXPECT_TRUE((r.out + r.err).contains(c.says))
            << "out: " << r.out.toStdString() << "\nerr: " << r.err.toStdString();
    }
}

// A value's line breaks are escaped too: no argument can start a line of its
// own that passes for one of the tool's.
TEST(CliEscaping, lineBreaksInValuesNeverStartALine) {
    test::TempFiles dir;
    const QString cfg = dir.write(QStringLiteral("c.cfg"), test::default_file_with({{0x02, 65}}));
    const struct {
        QString breaking;
        QString shown;
    } breaks[] = {
        {"\n", "\\x0A"},
        {"\r", "\\x0D"},
        {QString(QChar(0x85)), "\\x85"},
        {QString(QChar(0x2028)), "\\u2028"},
        {QString(QChar(0x2029)), "\\u2029"},
    };
    for (const auto& b : breaks) {
        SCOPED_TRACE(b.shown.toStdString());
        const QString forged = "a" + b.breaking + "quayline-cli: ok";
        test::CliRun r = test::run_cli(QStringLiteral(QUAYLINE_CLI), {"info", forged});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err,
                  "quayline-cli: a" + b.shown + "quayline-cli: ok: the file doesn't exist\n");

        r = test::run_cli(QStringLiteral(QUAYLINE_CLI),
                          {"sheets", cfg, "--out", dir.path("d" + b.breaking + "x")});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, dir.path("d" + b.shown + "x/NoCustomer/SHEET_1/SHEET_1.HTM\n"));
    }
}

// A name the system's encoding cannot read is refused as given, never
// opened or written under another name.
TEST(CliEscaping, namesThatAreNotUtf8AreRefused) {
    test::TempFiles dir;
    const struct {
        const char* args;
    } cases[] = {{"info caf\\351.cfg"}, {"barcode ABC out\\351.bmp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        QProcess p;
        p.setWorkingDirectory(dir.path(QString()));
        // printf turns \351 into the byte 0xE9, alone: Latin-1, not UTF-8.
        p.start(QStringLiteral("bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec \"$0\" $(printf '%1')").arg(QString::fromLatin1(c.args)),
                 QStringLiteral(QUAYLINE_CLI)});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 2);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(
            err.startsWith(QStringLiteral("quayline-cli: ")) &&
            err.contains(QStringLiteral("\\xE9")) &&
            err.endsWith(QStringLiteral(": not UTF-8; name files, ports and texts in UTF-8\n")))
            << err.toStdString();
        EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files), QStringList());
    }
}

}  // namespace
}  // namespace quayline
