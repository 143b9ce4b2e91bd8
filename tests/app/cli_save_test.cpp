// save refuses a file that holds no cells before it touches the line: a
// base is never written with nothing.
#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

TEST(CliSave, aFileWithNoCellsIsRefusedBeforeThePortIsOpened) {
    test::TempFiles dir;
    const struct {
        const char* what;
        QByteArray bytes;
    } files[] = {
        {"empty", {}},
        {"link sections only",
         "RS232 PARAMETERS:\r\n 1\r\n9600\r\nN\r\n8\r\n2\r\n 10\r\n 0\r\nRS485 MODE:\r\nOFF\r\n"},
    };
    // A device that does not exist: opening it would tell so, and the trace
    // would show the attempt.
    const QString device = dir.path(QStringLiteral("no-such-tty"));
    for (const auto& f : files) {
        const QString path = dir.write(QString::fromLatin1(f.what) + ".cfg", f.bytes);
        for (const QStringList& link : {QStringList{"--port", device, "--trace"},
                                        QStringList{QStringLiteral("--keyboard")}}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(f.what, link.join(' ')).toStdString());
            const test::CliRun r =
                test::run_cli(QStringLiteral(QUAYLINE_CLI), QStringList{"save"} + link << path);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, "quayline-cli: " + path + ": the file holds no cells\n");
            EXPECT_EQ(r.out, QString());
        }
    }
}

}  // namespace
}  // namespace quayline
