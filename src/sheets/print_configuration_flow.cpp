#include "sheets/print_configuration_flow.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>

#include "sheets/barcode_data.h"
#include "sheets/barcode_picture.h"
#include "sheets/command_list.h"
#include "sheets/locate_browser_dialog.h"
#include "sheets/print_configuration_window.h"
#include "sheets/sheet_removal_dialog.h"
#include "sheets/sheet_header_dialog.h"
#include "sheets/html_sheet_writer.h"

namespace quayline {

namespace {

// Shows the page and lets the user work with it until "&Next >>>".
void show_page_and_wait(PrintConfigurationWindow& sheet, int page, int page_count) {
    sheet.set_page(page, sheet_page_label(page, page_count));
    QEventLoop wait;
    QObject::connect(&sheet, &PrintConfigurationWindow::page_dismissed, &wait, &QEventLoop::quit);
    sheet.show();
    sheet.raise();
    sheet.activateWindow();
    wait.exec();
}

void default_locate(const SheetServices& services, Prompt& prompt, const QString& name,
                    const QString& exe) {
    const QString start = QDir(kDefaultBrowserFolder).exists() ? kDefaultBrowserFolder
                                                               : services.program_folder;
    LocateBrowserDialog locate(name, exe, services.program_folder, start, prompt,
                                QApplication::activeWindow());
    locate.exec();
}

}  // namespace

void print_configuration(AppState& state, Prompt& prompt, const SheetServices& services) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    build_command_list(state);

    ImageClipboard* clipboard = services.clipboard;
    QtImageClipboard system_clipboard;
    if (!clipboard) clipboard = &system_clipboard;
    PrintConfigurationWindow sheet(prompt, *clipboard, services.parent);
    sheet.setWindowModality(Qt::ApplicationModal);
    SheetOutput output{services.program_folder, &state.lstPrintedHTML, &prompt, services.launcher, {}};
    output.locate_browser = [&](const QString& name, const QString& exe) {
        if (services.locate_browser)
            services.locate_browser(name, exe);
        else
            default_locate(services, prompt, name, exe);
    };
    sheet.set_write_html([&] { write_html_sheet(sheet.current_page(), output); });
    QApplication::restoreOverrideCursor();

    {
        // The header dialog finishes the list; wait for its OK.
        SheetHeaderDialog header(state, prompt, services.today(), services.parent);
        header.setWindowModality(Qt::ApplicationModal);
        QEventLoop wait;
        QObject::connect(&header, &QDialog::finished, &wait, &QEventLoop::quit);
        header.show();
        wait.exec();
        sheet.set_header(header.header().customer, header.header().sheet_name, header.header().date);
    }

    const QStringList& commands = state.lst_bar_prt;
    const int page_count = sheet_page_count(static_cast<int>(commands.size()));
    const QString picture = QDir(services.program_folder).filePath(kBarcodeFileName);
    int page = 0;
    for (int i = 0; i < commands.size(); ++i) {
        sheet.hide();
        QFile::remove(picture);  // a refused command must not show the one before
        const RenderedCommand r = render_command(commands[i], services.program_folder, prompt);
        QByteArray bitmap;
        if (QFile f(picture); r.drawn && f.open(QIODevice::ReadOnly)) bitmap = f.readAll();
        const int p = i % kSheetPositions;
        sheet.show_position(p, bitmap, r.caption);
        if (p == kSheetPositions - 1) {
            show_page_and_wait(sheet, ++page, page_count);
            sheet.hide_positions();
        }
    }
    if (page < page_count) show_page_and_wait(sheet, ++page, page_count);
    QFile::remove(picture);
}

void offer_sheet_removal(const AppState& state, Prompt& prompt, const QString& program_folder,
                         QWidget* parent) {
    if (state.lstPrintedHTML.isEmpty()) return;
    SheetRemovalDialog removal(state.lstPrintedHTML, program_folder, prompt, parent);
    removal.exec();
}

}  // namespace quayline
