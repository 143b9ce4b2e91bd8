#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <map>

#include "support/poppler.h"

namespace quayline::test {

// What a real reader (zbarimg) finds in a picture file: Code 128 symbols,
// one a line.
inline QStringList read_code128(const QString& picture) {
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (reader.isEmpty()) {
        ADD_FAILURE() << "zbarimg is missing: tools/install-deps.sh installs zbar-tools";
        return {};
    }
    QProcess zbar;
    zbar.start(reader, {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("--nodbus"),
                        QStringLiteral("-Sdisable"), QStringLiteral("-Scode128.enable"), picture});
    EXPECT_TRUE(zbar.waitForFinished(60000));
    return QString::fromLatin1(zbar.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The barcodes of a printed sheet by the numbers in front of their captions:
// each page drawn at `dpi`, each number ("12.") found in the page's text, and
// the strip of its column just above it, where its barcode stands, read by a
// real reader. A number whose strip holds no single barcode maps to what the
// reader found, joined by "|".
inline std::map<int, QString> numbered_barcodes(const QString& pdf, int dpi,
                                                const QString& work_folder) {
    std::map<int, QString> found;
    // A page at 600 dpi is larger than Qt reads by default.
    QImageReader::setAllocationLimit(1024);
    const QString prefix = QDir(work_folder).filePath(QStringLiteral("numbered"));
    run_poppler(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                 QStringLiteral("-png"), pdf, prefix});
    const QString boxes = run_poppler(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>(\\d+)\\.</word>"));
    const QStringList pages =
        QDir(work_folder).entryList({QStringLiteral("numbered-*.png")}, QDir::Files, QDir::Name);
    const double scale = dpi / 72.0;
    const double strip = 15.0 / 25.4 * 72.0;  // points above the caption: the bars and the gap
    int page = -1;
    QImage picture;
    for (auto m = item.globalMatch(boxes); m.hasNext();) {
        const auto word = m.next();
        if (word.captured(0) == QLatin1String("<page ")) {
            ++page;
            picture =
                page < pages.size() ? QImage(QDir(work_folder).filePath(pages[page])) : QImage();
            continue;
        }
        if (picture.isNull()) continue;
        const double x = word.captured(1).toDouble() * scale;
        const double y = word.captured(2).toDouble() * scale;
        const int half = picture.width() / 2;
        const QRect area(x < half ? 0 : half, static_cast<int>(y - strip * scale), half,
                         static_cast<int>(strip * scale));
        const QString crop = QDir(work_folder).filePath(QStringLiteral("strip.png"));
        picture.copy(area).save(crop);
        found[word.captured(3).toInt()] = read_code128(crop).join(QLatin1Char('|'));
    }
    return found;
}

}  // namespace quayline::test
