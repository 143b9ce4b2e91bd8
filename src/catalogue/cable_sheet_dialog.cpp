/*
 * Looks one cable up in the index, fills a drawing with its names, pin labels and connector
 * pictures, and prints it on paper or, where no printer is installed, into a PDF. The constructor
 * builds the window and sets the two replaceable printer functions before load fills the drawing.
 * print_cable settles the destination first and then hands the printer to print_window_drawing,
 * which repaints the labels from the widgets themselves, so the print shows what the window holds
 * at that moment.
 */
#include "catalogue/cable_sheet_dialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/cable_drawing.h"
#include "catalogue/cable_index.h"
#include "catalogue/cable_picture.h"
#include "catalogue/pdf_file_printing.h"
#include "catalogue/terminal_catalogue.h"
#include "core/file_commands.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/dialog_frame.h"

namespace quayline {

namespace {

// Compared with the low 24 bits of a pixel, so the alpha byte above them plays no part.
constexpr QRgb kLightGrey = 0xC0C0C0;

// A cable picture decoded in memory: nothing is written beside the catalogue.
QPixmap cable_picture(const QString& folder, const QString& file) {
    // Each failure here, from an empty name to bytes that do not decode, ends in a null pixmap:
    // the sheet still opens, with that picture blank.
    if (file.isEmpty()) return {};
    const QString path =
        find_file_ignoring_case(folder, with_extension(file, QStringLiteral(".bxx")));
    if (path.isEmpty()) return {};
    const auto bytes = read_cable_picture(path);
    QPixmap picture;
    if (bytes) picture.loadFromData(*bytes, "BMP");
    return picture;
}

}  // namespace

QString CableSheetDialog::document_line(const QDate& date) {
    return QStringLiteral("Generated Quayline. Rev 0. ") + catalogue_date(date);
}

CableSheetDialog::CableSheetDialog(Prompt& prompt, const QString& folder, const QString& terminal,
                                   const QString& cable, QWidget* parent)
    : QDialog(parent), prompt_(prompt), cable_(cable) {
    BusyCursor busy;
    prepare_dialog(this, "frm_cables", QStringLiteral("Cable Sheet"));
    auto* layout = new QVBoxLayout(this);
    drawing_ = new CableDrawing(this);
    layout->addWidget(drawing_);
    auto* buttons = new QHBoxLayout;
    print_button_ = make_button(this, "cmd_print_cable", QStringLiteral("&Print Cable"));
    ok_button_ = make_button(this, "cmd_ok_cables", QStringLiteral("&Ok"));
    // Enter closes the sheet; it does not print.
    ok_button_->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(print_button_);
    buttons->addWidget(ok_button_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    connect(print_button_, &QPushButton::clicked, this, &CableSheetDialog::print_cable);
    // Printed as the catalogue's list is: a PDF only where no printer is.
    printer_setup_ = [this](QPrinter& printer) {
        // This runs only when a printer is installed. The drawing is a single page, so a page
        // range or a selection would have no meaning.
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        return dialog.exec() == QDialog::Accepted;
    };
    // Asked at each print and not once here, so a printer added while the window is open counts.
    printer_installed_ = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    center_on_screen(this);
    // Comes last because it writes into the labels of drawing_, which must exist by then.
    load(prompt, folder, terminal, cable);
}

void CableSheetDialog::load(Prompt& prompt, const QString& folder, const QString& terminal,
                            const QString& cable) {
    const auto line = find_cable(folder, cable);
    if (line) {
        drawing_->cable_name_label()->setText(QStringLiteral("CABLE ") + cable);
        drawing_->terminal_label()->setText(QStringLiteral("TERMINAL: ") + terminal);
        drawing_->document_label()->setText(document_line(QDate::currentDate()));
        drawing_->keyboard_picture()->setPixmap(cable_picture(folder, line->keyboard_picture));
        drawing_->system_picture()->setPixmap(cable_picture(folder, line->system_picture));
        // The base connector picture is the same for each cable; only the two side pictures come
        // from the index line.
        drawing_->base_picture()->setPixmap(cable_picture(folder, kBaseConnectorPicture));
        for (int i = 0; i < kSidePins; ++i) {
            drawing_->keyboard_pin_labels()[i]->setText(line->keyboard[i]);
            drawing_->system_pin_labels()[i]->setText(line->system[i]);
        }
        for (int i = 0; i < kBasePins; ++i) drawing_->base_pin_labels()[i]->setText(line->base[i]);
        return;
    }
    // An index that could not be read is told first, and the missing cable is told after it, so
    // this case shows two messages. Any other failure shows only the second. The labels keep what
    // CableDrawing gave them.
    if (line.failure().is(Failure::Kind::Failed)) {
        prompt.beep();
        prompt.tell(QStringLiteral("Cables"), kCableIndexMissing, PromptIcon::Error);
    }
    prompt.beep();
    prompt.tell(QStringLiteral("Cables"), kCableMissing, PromptIcon::Error);
}

void CableSheetDialog::print_cable() {
    QPrinter printer(QPrinter::HighResolution);
    QString pdf;
    if (printer_installed_()) {
        // Cancelling the print dialog leaves before the buttons are hidden, so there is nothing to
        // put back.
        if (!printer_setup_(printer)) return;
    } else {
        QString file_name = QStringLiteral("Cable ") + cable_;
        // The cable name becomes part of a file name, so separators, wildcards and control
        // characters turn into underscores: cable 12/3 is offered as "Cable 12_3.pdf".
        for (QChar& c : file_name)
            if (QStringView(u"/\\:*?\"<>|").contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
        pdf = pdf_name_without_printer(
            prompt_, QStringLiteral("Print Cable"), QStringLiteral("cable drawing"),
            QStringLiteral("Save the cable drawing as PDF"), file_name + QStringLiteral(".pdf"));
        // With an empty name gone here, an empty pdf further down can only mean that a printer is
        // in use.
        if (pdf.isEmpty()) return;
    }
    // Nothing returns between hiding and showing the buttons, so they are back before any message
    // appears.
    print_button_->hide();
    ok_button_->hide();
    const auto print = [this](QPrinter& target) {
        return print_window_drawing(target, *this, *drawing_);
    };
    // Stays a success on the printer path, whose result is dropped; only a failed PDF reaches the
    // message at the end.
    Status written;
    if (pdf.isEmpty())
        (void)print(printer);  // a failing printer ends the printing without a word
    else
        written = print_to_pdf_file(printer, pdf, print);
    print_button_->show();
    ok_button_->show();
    if (written) return;
    prompt_.beep();
    prompt_.tell(QStringLiteral("Print Cable"), pdf_not_written_text(pdf, written.reason()));
}

Status print_window_drawing(QPrinter& printer, QWidget& window, const CableDrawing& drawing) {
    BusyCursor busy;
    QPainter painter;
    if (!painter.begin(&printer))
        return failure(QStringLiteral("The printer could not be started."));
    // One window pixel is 1/96 inch, shrunk when the window is wider than the page.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // At 1200 dpi a window pixel is 12.5 dots. A window 800 pixels wide would then need 10000
    // dots; on a page 9600 dots wide the scale drops to 12.
    const double dots = printer.resolution() / 96.0;
    const double scale = std::min(dots, page.width() / window.width());
    // A twip is 1/1440 inch, so at 1200 dpi the drawing moves up by about 542 dots.
    const double raise = 650.0 / 1440.0 * printer.resolution();  // 650 twips
    // Moving comes before scaling, so these offsets are in printer dots and everything painted
    // later is in window pixels. The lower bound of 0 keeps the raise from pushing the top off the
    // page.
    painter.translate((page.width() - window.width() * scale) / 2,
                      std::max(0.0, (page.height() - window.height() * scale) / 2 - raise));
    painter.scale(scale, scale);
    // Title box and wires are given in the drawing's own coordinates; this offset brings them to
    // the window's, which the labels are mapped to.
    const QPoint origin = drawing.mapTo(&window, QPoint(0, 0));

    for (QLabel* label : window.findChildren<QLabel*>()) {
        // Asks whether the label would show if the window did, so a window not on screen prints
        // too.
        if (!label->isVisibleTo(&window)) continue;
        const QRect place(label->mapTo(&window, QPoint(0, 0)), label->size());
        const QPixmap pixmap = label->pixmap();
        if (!pixmap.isNull()) {
            // Light grey is the window's own colour: it is not printed.
            QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                // After the conversion each pixel is one QRgb. Zero is fully transparent, so the
                // paper shows through where the grey was.
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == kLightGrey) line[x] = 0;
            }
            // The picture is centred in its label: one 60 pixels wide in a label of 100 starts 20
            // pixels in.
            const QPoint at = place.topLeft() + QPoint((place.width() - image.width()) / 2,
                                                       (place.height() - image.height()) / 2);
            painter.drawImage(at, image);
            continue;
        }
        QFont font = label->font();
        // Type keeps its size in points on paper: undo the printer's own scale.
        font.setPointSizeF(QFontInfo(label->font()).pointSizeF() * 96.0 / printer.resolution());
        painter.setFont(font);
        painter.setPen(Qt::black);
        if (label->frameShape() == QFrame::Box) painter.drawRect(place);
        painter.drawText(place, label->alignment(), label->text());
    }
    painter.setPen(QPen(Qt::black, 1));
    // The title box is outlined only; a fill would cover the labels already painted.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(CableDrawing::title_box().translated(origin));
    for (const QLineF& wire : CableDrawing::wiring_lines())
        painter.drawLine(wire.translated(origin));
    painter.end();
    return {};
}

}  // namespace quayline
