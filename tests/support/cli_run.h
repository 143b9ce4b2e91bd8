#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace quayline::test {

// One run of quayline-cli (its path comes from the build as QUAYLINE_CLI).
struct CliRun {
    int status;
    QString out;
    QString err;
};

inline CliRun run_cli(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(20000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

#ifdef QUAYLINE_CLI
// The quayline-cli this suite was built with.
inline CliRun cli(const QStringList& args) { return run_cli(QStringLiteral(QUAYLINE_CLI), args); }
#endif

}  // namespace quayline::test
