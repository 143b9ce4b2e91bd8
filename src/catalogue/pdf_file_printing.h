#pragma once

#include <QString>
#include <functional>

#include "base/result.h"

class QPrinter;

namespace quayline {

// Prints through `print` into the PDF file `target`. The pages are made whole
// in a folder of their own first and the user's file replaced only then, so a
// print that fails leaves the file at `target` as it was.
Status print_to_pdf_file(QPrinter& printer, const QString& target,
                         const std::function<Status(QPrinter&)>& print);

// What a window tells when such a file could not be written.
QString pdf_not_written_text(const QString& target, const QString& reason);

}  // namespace quayline
