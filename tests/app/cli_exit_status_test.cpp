// A run whose output did not reach its standard output fails and says why,
// whatever the command: a report on a full disk is no report.
#include <gtest/gtest.h>

#include <QProcess>

#include "support/cfg_files.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

struct ShellRun {
    int status = -1;
    QString err;
};

// quayline-cli `args` with its standard output as `redirection` sets it.
ShellRun run_redirected(const QStringList& args, const QString& redirection) {
    QProcess p;
    p.start(QStringLiteral("bash"),
            QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" ") + redirection,
                        QStringLiteral(QUAYLINE_CLI)} +
                args);
    EXPECT_TRUE(p.waitForFinished(20000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(CliExitStatus, aStandardOutputThatFailsFailsTheRun) {
    test::TempFiles dir;
    const QString cfg = dir.write(QStringLiteral("c.cfg"), test::default_file_with({{0x02, 65}}));
    const QStringList commands[] = {
        {"info", cfg},
        {"commands", cfg, "--data"},
        {"sheets", cfg, "--out", dir.path("out")},
        {"--help"},
    };
    const struct {
        const char* redirection;
        const char* reason;
    } outputs[] = {
        {"> /dev/full", "No space left on device"},
        {">&-", "Bad file descriptor"},
    };
    for (const QStringList& args : commands)
        for (const auto& o : outputs) {
            SCOPED_TRACE(args.join(' ').toStdString() + " " + o.redirection);
            const ShellRun r = run_redirected(args, QString::fromLatin1(o.redirection));
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, QStringLiteral("quayline-cli: standard output: ") +
                                 QString::fromLatin1(o.reason) + QStringLiteral("\n"));
        }
    // The same runs succeed where their output is taken.
    for (const QStringList& args : commands)
        EXPECT_EQ(run_redirected(args, QStringLiteral("> /dev/null")).status, 0)
            << args.join(' ').toStdString();
}

}  // namespace
}  // namespace quayline
