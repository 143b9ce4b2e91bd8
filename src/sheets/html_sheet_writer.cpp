/*
 * Puts one page of a sheet on disk as HTML and hands it to the browser, and describes each failure
 * for the caller to show. The sheet folder is locked first, and the browser is looked up before
 * the page is written, so a missing browser leaves the page unwritten. File failures turn into a
 * text for the user, while a missing browser comes back as its file name with no text.
 */
#include "sheets/html_sheet_writer.h"

#include <QDir>
#include <QFileInfo>

#include "platform/program_folder.h"
#include "sheets/ini_file.h"

namespace quayline {

namespace {

SheetWriting told(const Failure& f, const QString& html_path) {
    return {f, sheet_failure_text(f, html_path), std::nullopt};
}

}  // namespace

QString sheet_failure_text(const Failure& f, const QString& html_path) {
    if (f.is(Failure::Kind::PermissionDenied))
        return QStringLiteral("File ") + html_path + QStringLiteral(" already open.") +
               QLatin1Char('\r') + QStringLiteral("Please, close it before continue.");
    return QStringLiteral("File ") + f.path + QStringLiteral(" could not be written.") +
           QLatin1Char('\r') + f.reason;
}

BrowserLocation read_browser_location(const QString& program_folder) {
    const QString ini = QDir(program_folder).filePath(kBrowserSettingsFile);
    // The two values are later joined as they stand, with nothing put between them, so the stored
    // folder has to end in a separator.
    return {read_ini_value(ini, kBrowserSection, kBrowserPathKey, kDefaultBrowserFolder),
            read_ini_value(ini, kBrowserSection, kBrowserFileKey, kDefaultBrowserFile)};
}

SheetWriting write_html_sheet(const SheetPage& page, const SheetOutput& out) {
    const QString folder = sheet_folder_path(out.program_folder, page.customer, page.page_number);
    const QString html_path =
        QDir::toNativeSeparators(QDir(folder).filePath(sheet_html_name(page.page_number)));
    // This local lives until the function returns, so the steps below all run while it is held.
    const auto lock = lock_sheet_folder(out.program_folder, page.customer);
    if (!lock) return told(lock.failure(), html_path);
    if (Status made = make_folders_below(out.program_folder, folder); !made)
        return told(made.failure(), html_path);
    // Recorded as soon as the folder exists, so it is listed even when a later step fails.
    out.recorded_folders.append(QDir::toNativeSeparators(folder));
    const Result<QByteArray> logo = read_sheet_logo(out.program_folder);
    if (!logo) return told(logo.failure(), html_path);

    const BrowserLocation browser = read_browser_location(out.program_folder);
    if (browser.program().isEmpty() || !QFileInfo(browser.program()).isFile())
        return {failure(QStringLiteral("the browser was not found")), QString(), browser.file};

    if (const Result<QString> written = write_sheet_page(out.program_folder, page, *logo); !written)
        return told(written.failure(), html_path);
    // Runs only once the new page is written, so a failed write leaves the later pages untouched.
    if (Status later = remove_later_sheet_pages(out.program_folder, page.customer, page.page_count);
        !later)
        return told(later.failure(), html_path);
    if (Status started = out.launcher.start(browser.program(), {html_path}); !started) {
        // The page is written: with its full path the user can open it by hand.
        return {started,
                QStringLiteral("The browser ") + browser.program() + QLatin1Char(' ') +
                    started.reason() + QLatin1Char('.') + QLatin1Char('\r') +
                    QStringLiteral("The sheet is ") + html_path,
                std::nullopt};
    }
    return {};
}

}  // namespace quayline
