#include "sheets/html_sheet_writer.h"

#include <QDir>
#include <QFileInfo>

#include "sheets/ini_file.h"

namespace quayline {

namespace {

const QString kTitle = QStringLiteral("Print Sheet");

void tell_failure(const SheetFileResult& r, const QString& html_path, Prompt& prompt) {
    prompt.beep();
    prompt.tell(kTitle, sheet_failure_text(r, html_path));
}

}  // namespace

QString sheet_failure_text(const SheetFileResult& r, const QString& html_path) {
    if (r.permission_denied)
        return QStringLiteral("File ") + html_path + QStringLiteral(" already open.") + QLatin1Char('\r') +
               QStringLiteral("Please, close it before continue.");
    return QStringLiteral("File ") + r.path + QStringLiteral(" could not be written.") + QLatin1Char('\r') +
           r.error;
}

BrowserLocation read_browser_location(const QString& program_folder) {
    const QString ini = QDir(program_folder).filePath(kBrowserSettingsFile);
    return {read_ini_value(ini, kBrowserSection, kBrowserPathKey, kDefaultBrowserFolder),
            read_ini_value(ini, kBrowserSection, kBrowserFileKey, kDefaultBrowserFile)};
}

HtmlSheetOutcome write_html_sheet(const SheetPage& page, SheetOutput& out) {
    QString folder;
    const QString html_path = QDir::toNativeSeparators(
        QDir(sheet_folder_path(out.program_folder, page.customer, page.page_number))
            .filePath(sheet_html_name(page.page_number)));
    if (const SheetFileResult r = prepare_sheet_folder(out.program_folder, page, folder); !r.ok) {
        tell_failure(r, html_path, *out.prompt);
        return HtmlSheetOutcome::Failed;
    }
    if (out.recorded_folders) out.recorded_folders->append(QDir::toNativeSeparators(folder));
    copy_sheet_logo(out.program_folder, folder);

    const BrowserLocation browser = read_browser_location(out.program_folder);
    if (browser.program().isEmpty() || !QFileInfo(browser.program()).isFile()) {
        if (out.locate_browser) out.locate_browser(kBrowserDisplayName, browser.file);
        return HtmlSheetOutcome::BrowserNotFound;
    }

    if (const SheetFileResult r = write_sheet_files(folder, page); !r.ok) {
        tell_failure(r, html_path, *out.prompt);
        return HtmlSheetOutcome::Failed;
    }
    if (!out.launcher || !out.launcher->start(browser.program(), {html_path})) {
        out.prompt->beep();
        out.prompt->tell(kTitle, QStringLiteral("The browser ") + browser.program() +
                                     QStringLiteral(" could not be started.") + QLatin1Char('\r') +
                                     QStringLiteral("The sheet is ") + html_path);
        return HtmlSheetOutcome::BrowserFailed;
    }
    return HtmlSheetOutcome::Opened;
}

}  // namespace quayline
