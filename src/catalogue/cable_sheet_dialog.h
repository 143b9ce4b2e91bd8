#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

#include "base/prompt.h"
#include "base/result.h"

class QPrinter;
class QPushButton;

namespace quayline {

class CableDrawing;

// "Cable Sheet": the wiring of one cable from the cable index in `folder`,
// with the connector pictures, for the terminal chosen in the catalogue.
class CableSheetDialog : public QDialog {
    Q_OBJECT
public:
    CableSheetDialog(Prompt& prompt, const QString& folder, const QString& terminal,
                     const QString& cable, QWidget* parent = nullptr);

    // How "&Print Cable" gets its printer: the print dialog unless a test
    // gives its own. false = do not print.
    void set_printer_setup(std::function<bool(QPrinter&)> setup) {
        printer_setup_ = std::move(setup);
    }
    // Whether a printer is installed; the system's answer unless a test
    // gives its own.
    void set_printer_installed(std::function<bool()> installed) {
        printer_installed_ = std::move(installed);
    }
    // The date the document line carries; today unless a test sets it.
    static QString document_line(const QDate& date);

    CableDrawing* drawing() const { return drawing_; }

private:
    void load(Prompt& prompt, const QString& folder, const QString& terminal, const QString& cable);
    void print_cable();

    CableDrawing* drawing_;
    QPushButton* print_button_;
    QPushButton* ok_button_;
    std::function<bool(QPrinter&)> printer_setup_;
    std::function<bool()> printer_installed_;
    Prompt& prompt_;
    QString cable_;
};

// Prints `window` on one page at its size, centred and raised a little: its
// pictures without their light grey, its labels and the drawing's lines and
// title box. Buttons are left out. Fails when the printer cannot start.
Status print_window_drawing(QPrinter& printer, QWidget& window, const CableDrawing& drawing);

}  // namespace quayline
