/*
 * Makes a PDF in two steps: the printer draws into a temporary folder, then the finished bytes go
 * to the target through write_output_file.
 */
#include "catalogue/pdf_file_printing.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "core/whole_file.h"

namespace quayline {

Status print_to_pdf_file(QPrinter& printer, const QString& target,
                         const std::function<Status(QPrinter&)>& print) {
    // The folder and its pages go when this object leaves scope, on a failure too, so the bytes
    // must be read out before the return.
    QTemporaryDir pages;
    if (!pages.isValid()) return failure(pages.errorString());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pages.filePath(QStringLiteral("pages.pdf")));
    if (Status printed = print(printer); !printed) return printed;
    QFile pdf(printer.outputFileName());
    if (!pdf.open(QIODevice::ReadOnly)) return failure(pdf.errorString());
    return write_output_file(target, pdf.readAll());
}

QString pdf_not_written_text(const QString& target, const QString& reason) {
    return QStringLiteral("The file ") + QDir::toNativeSeparators(target) +
           QStringLiteral(" could not be written.\r") + reason;
}

}  // namespace quayline
