#include "sheets/print_configuration_flow.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "core/file_commands.h"
#include "sheets/barcode_picture.h"
#include "sheets/command_list.h"
#include "sheets/pdf_sheet.h"
#include "sheets/print_configuration_window.h"
#include "sheets/sheet_header_dialog.h"
#include "sheets/sheet_removal_dialog.h"
#include "toolkit/busy_cursor.h"

namespace quayline {

namespace {

// Shows the page and lets the user work with it until "&Next >>>".
void show_page_and_wait(PrintConfigurationWindow& sheet, const SheetPage& page) {
    sheet.show_page(page);
    QEventLoop wait;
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
    QObject::connect(&header, &QDialog::finished, &wait, &QEventLoop::quit);
    header.show();
    wait.exec();
    return header.header();
}

// "Save as PDF...": every page of the sheet into a file the user names.
void save_sheet_pdf(Prompt& prompt, const QStringList& commands, const SheetHeader& header) {
    const QString title = QStringLiteral("Save as PDF");
    const QString filter = QStringLiteral("PDF file (*.pdf)|*.pdf");
    const QString path = with_filter_extension(prompt.save_file_name(filter), filter);
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path)) {
        prompt.beep();
        if (!prompt.ask_yes_no(title,
                               QStringLiteral("The file ") + path + QStringLiteral("\r\n") +
                                   QStringLiteral(" already exists. Do you want overwrite ?")))
            return;
    }
    std::optional<BusyCursor> writing(std::in_place);
    const Status written = write_pdf_sheet(path, commands, header, local_paper());
    writing.reset();
    if (!written) {
        prompt.beep();
        prompt.tell(title, QStringLiteral("File ") + path +
                               QStringLiteral(" could not be written.") + QLatin1Char('\r') +
                               written.reason());
    }
}

// Tells how writing the page went, or asks where the browser is.
void show_sheet_writing(const SheetWriting& writing, Prompt& prompt, BrowserLocator& locator) {
    if (writing.browser_to_locate)
        locator.locate_browser(kBrowserDisplayName, *writing.browser_to_locate);
    if (!writing.message.isEmpty()) {
        prompt.beep();
        prompt.tell(kSheetTitle, writing.message);
    }
}

}  // namespace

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
    preparing.reset();

    const SheetHeader header = ask_sheet_header(state, prompt, services);
    const QStringList& commands = state.printed_commands;
    const std::vector<ComposedPage> pages = compose_sheet_pages(commands);
    QStringList captions;
    for (const ComposedPage& page : pages)
        for (const PagePosition& p : page.positions) captions << p.caption;
    sheet.prepare_sheet(header, widest_sheet_picture(commands), captions);
    QObject::connect(&sheet, &PrintConfigurationWindow::pdf_requested,
                     [&] { save_sheet_pdf(prompt, commands, header); });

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
    QFile::remove(QDir(services.program_folder).filePath(kBarcodeFileName));
}

void tell_refused_command(Prompt& prompt, const CommandRefusal& refusal) {
    prompt.message(refusal.title, refusal.text, PromptIcon::None, PromptButtons::Ok);
}

void offer_sheet_removal(const AppState& state, Prompt& prompt, const QString& program_folder,
                         QWidget* parent) {
    if (state.sheet_folders_written.isEmpty()) return;
    SheetRemovalDialog removal(state.sheet_folders_written, program_folder, prompt, parent);
    removal.exec();
}

}  // namespace quayline
