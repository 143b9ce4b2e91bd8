/*
 * Takes a configuration from its command list to the dismissal of its last barcode page.
 * print_configuration builds the list in AppState, waits for the header dialog, which finishes
 * that list, then composes the pages and shows them one after another in a single window. Nested
 * event loops do the waiting, so the steps read in order although the windows are not run with
 * exec. While a page is up, the window's signals lead to the HTML, PDF and print routes: HTML
 * takes the page on display, the other two take the whole sheet from one PrintedSheet.
 */
#include "sheets/print_configuration_flow.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "core/file_commands.h"
#include "sheets/barcode_picture.h"
#include "sheets/command_list.h"
#include "sheets/command_words.h"
#include "sheets/pdf_sheet.h"
#include "sheets/print_configuration_window.h"
#include "sheets/sheet_header_dialog.h"
#include "sheets/sheet_removal_dialog.h"
#include "toolkit/busy_cursor.h"

namespace quayline {

namespace {

// Shows the page and lets the user work with it until "&Next >>>".
void show_page_and_wait(PrintConfigurationWindow& sheet, const SheetPage& page) {
    // The page is filled in before the window appears, so the previous page's barcodes are not
    // seen again.
    sheet.show_page(page);
    QEventLoop wait;
    // Connected before the window is shown, so a dismissal cannot come before the loop listens.
    // The loop is local: Qt drops the connection when it is destroyed, and the next page makes its
    // own.
    QObject::connect(&sheet, &PrintConfigurationWindow::page_dismissed, &wait, &QEventLoop::quit);
    sheet.show();
    sheet.raise();
    sheet.activateWindow();
    wait.exec();
}

// The header dialog finishes the command list; waits for its OK.
SheetHeader ask_sheet_header(AppState& state, Prompt& prompt, const SheetServices& services) {
    SheetHeaderDialog header(state, prompt, services.today(), services.parent);
    header.setWindowModality(Qt::ApplicationModal);
    QEventLoop wait;
    // accept() emits finished, which ends the wait. The dialog is still alive on the stack then,
    // so its header can be read after it has closed.
    QObject::connect(&header, &QDialog::finished, &wait, &QEventLoop::quit);
    header.show();
    wait.exec();
    return header.header();
}

// "Save as PDF...": every page of the sheet into a file the user names.
QString suggested_pdf_name(const SheetHeader& header) {
    // The first of sheet name and customer that is not blank gives the name, else the fixed text.
    // A sheet named "Gate 3/4" is suggested as "Gate 3_4.pdf".
    QString name = !header.sheet_name.trimmed().isEmpty() ? header.sheet_name.trimmed()
                   : !header.customer.trimmed().isEmpty() ? header.customer.trimmed()
                                                          : QStringLiteral("Configuration sheet");
    // What the user typed is a name, never a path.
    for (QChar& c : name)
        if (QStringView(u"/\\:*?\"<>|").contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    return name + QStringLiteral(".pdf");
}

// Every page of the sheet into `path`; a failure is told under "Save as PDF".
void write_sheet_pdf_file(Prompt& prompt, const PrintedSheet& sheet, const QString& path) {
    const QString title = QStringLiteral("Save as PDF");
    // Held in an optional so that the busy cursor can end before the message below waits for the
    // user.
    std::optional<BusyCursor> writing(std::in_place);
    const Status written = write_pdf_sheet(path, sheet, local_paper());
    writing.reset();
    if (!written) {
        prompt.beep();
        prompt.tell(title, QStringLiteral("File ") + path +
                               QStringLiteral(" could not be written.") + QLatin1Char('\r') +
                               written.reason());
    }
}

void save_sheet_pdf(Prompt& prompt, const PrintedSheet& sheet) {
    const QString title = QStringLiteral("Save as PDF");
    const QString filter = QStringLiteral("PDF file (*.pdf)|*.pdf");
    const QString path = with_filter_extension(
        prompt.save_file_name_as(filter, title, suggested_pdf_name(sheet.header)), filter);
    // An empty path means there is no file to write, and nothing is told.
    if (path.isEmpty()) return;
    // Tested on the path after with_filter_extension, so the question is about the very file that
    // would be written.
    if (QFileInfo::exists(path)) {
        prompt.beep();
        if (!prompt.ask_yes_no(title,
                               QStringLiteral("The file ") + path + QStringLiteral("\r\n") +
                                   QStringLiteral(" already exists. Do you want overwrite ?")))
            return;
    }
    write_sheet_pdf_file(prompt, sheet, path);
}

// "Print...": the print preview of every page, whose print button opens the
// print dialog; without a printer, the offer to save the pages as a PDF.
void print_sheet(Prompt& prompt, const PrintedSheet& sheet, const SheetServices& services,
                 QWidget* parent) {
    const QString title = QStringLiteral("Print");
    // Asked before a QPrinter is made: without a printer there is no preview, and the sheet can
    // only go to a PDF. An empty path from the offer ends the whole without writing.
    if (!services.printer_installed()) {
        const QString path = pdf_name_without_printer(prompt, title, QStringLiteral("sheet"),
                                                      QStringLiteral("Save as PDF"),
                                                      suggested_pdf_name(sheet.header));
        if (!path.isEmpty()) write_sheet_pdf_file(prompt, sheet, path);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The pages are laid out from the paper's corner, as in the PDF.
    printer.setFullPage(true);
    // The same paper as write_sheet_pdf_file passes on, so preview and PDF share one page size.
    printer.setPageSize(QPageSize(local_paper()));
    printer.setDocName(sheet.header.sheet_name.isEmpty() ? QStringLiteral("Configuration sheet")
                                                         : sheet.header.sheet_name);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("print_preview"));
    // Lives outside the handler because the preview may draw many times before exec returns. A
    // first drawing that fails followed by one that succeeds leaves this empty, and no message
    // appears.
    std::optional<Failure> failed;
    // Drawn again whenever the preview's page setup changes: the last drawing counts.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
        const Status painted = paint_sheet(*target, sheet);
        failed.reset();
        if (!painted) failed = painted.failure();
    });
    preview.exec();
    if (failed) {
        prompt.beep();
        prompt.tell(title, QStringLiteral("The sheet could not be printed.") + QLatin1Char('\r') +
                               failed->reason);
    }
}

// Tells how writing the page went, or asks where the browser is.
void show_sheet_writing(const SheetWriting& writing, Prompt& prompt, BrowserLocator& locator) {
    // Both parts may apply to one writing: the browser is located first, then the message is told.
    if (writing.browser_to_locate)
        locator.locate_browser(kBrowserDisplayName, *writing.browser_to_locate);
    if (!writing.message.isEmpty()) {
        prompt.beep();
        prompt.tell(kSheetTitle, writing.message);
    }
}

}  // namespace

// The order matters: the list must exist before the header dialog changes it, and the pages must
// be composed from the changed list. The handlers capture locals by reference, which holds because
// the window emits its requests only while this function waits in show_page_and_wait.
void print_configuration(AppState& state, Prompt& prompt, const SheetServices& services) {
    std::optional<BusyCursor> preparing(std::in_place);
    build_command_list(state);

    PrintConfigurationWindow sheet(prompt, services.clipboard, services.parent);
    sheet.setWindowModality(Qt::ApplicationModal);
    const SheetOutput output{services.program_folder, state.sheet_folders_written,
                             services.launcher};
    QObject::connect(&sheet, &PrintConfigurationWindow::html_requested, [&] {
        show_sheet_writing(write_html_sheet(sheet.current_page(), output), prompt,
                           services.locator);
    });
    // The busy cursor ends here, since the header dialog now waits for the user.
    preparing.reset();

    SheetHeader header = ask_sheet_header(state, prompt, services);
    // The dialog leaves config_file empty; it is filled in here, before the header is copied into
    // the window, the printed sheet and the pages.
    header.config_file = config_file_text(state.cfg_file_path, changed_since_file(state));
    // A reference into the state, not a copy. The positions hold indexes into this list, so it
    // must not change until the last page is done.
    const QStringList& commands = state.printed_commands;
    const std::vector<ComposedPage> pages = compose_sheet_pages(commands);
    // The captions of all pages together, so that the window can be sized once for the widest.
    QStringList captions;
    for (const ComposedPage& page : pages)
        for (const PagePosition& p : page.positions) captions << p.caption;
    sheet.prepare_sheet(header, widest_sheet_picture(commands), captions);
    const PrintedSheet printed{
        commands, numbered_captions(commands, state.cfg_image, state.rs485_mode), header};
    QObject::connect(&sheet, &PrintConfigurationWindow::pdf_requested,
                     [&] { save_sheet_pdf(prompt, printed); });
    QObject::connect(&sheet, &PrintConfigurationWindow::print_requested,
                     [&] { print_sheet(prompt, printed, services, &sheet); });

    // Commands are rendered page by page, so a refusal is told just before the page it belongs to
    // appears. A refused command does not stop the sheet: without a picture its position is shown
    // as a blank.
    for (const ComposedPage& composed : pages) {
        SheetPage page = sheet_page(header, composed);
        for (const PagePosition& p : composed.positions) {
            const RenderedCommand r = render_command(commands[p.command], services.program_folder);
            if (r.refusal) tell_refused_command(prompt, *r.refusal);
            if (r.picture)
                page.positions[static_cast<std::size_t>(p.position)].picture = *r.picture;
        }
        show_page_and_wait(sheet, page);
    }
    // Done after the last page, when no more commands are rendered. The result is ignored, so a
    // file that is not there does no harm.
    QFile::remove(QDir(services.program_folder).filePath(kBarcodeFileName));
}

bool any_printer_installed() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

void tell_refused_command(Prompt& prompt, const CommandRefusal& refusal) {
    prompt.message(refusal.title, refusal.text, PromptIcon::None, PromptButtons::Ok);
}

void offer_sheet_removal(const AppState& state, Prompt& prompt, const QString& program_folder,
                         QWidget* parent) {
    // With no folder written there is nothing to offer, and no dialog appears.
    if (state.sheet_folders_written.isEmpty()) return;
    SheetRemovalDialog removal(state.sheet_folders_written, program_folder, prompt, parent);
    removal.exec();
}

}  // namespace quayline
