#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace quayline::test {

// Runs one of Debian's poppler-utils (pdfinfo, pdftotext, pdftoppm) and
// gives its standard output; a missing tool fails the test, naming the package.
inline QString run_poppler(const QString& tool, const QStringList& args) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString()
                      << " is missing: tools/install-deps.sh installs poppler-utils";
        return {};
    }
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << tool.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << tool.toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A field of pdfinfo's report ("Pages", "Page size"), or an empty text.
inline QString pdf_info(const QString& pdf, const QString& field) {
    const QString info = run_poppler(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(field) +
                                          QStringLiteral(":\\s*(.*)$"),
                                      QRegularExpression::MultilineOption)
                       .match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

}  // namespace quayline::test
