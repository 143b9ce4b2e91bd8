#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/browser_launcher.h"
#include "platform/prompt.h"
#include "sheets/html_sheet.h"

namespace quayline {

inline const QString kBrowserSettingsFile = QStringLiteral("ExplorerPath.ini");
inline const QString kBrowserSection = QStringLiteral("EXPLORER");
inline const QString kBrowserPathKey = QStringLiteral("Path");
inline const QString kBrowserFileKey = QStringLiteral("EXE File");
inline const QString kBrowserDisplayName = QStringLiteral("Microsoft Internet Explorer");

// What writing a sheet needs from around it.
struct SheetOutput {
    QString program_folder;
    QStringList* recorded_folders = nullptr;  // the program's lstPrintedHTML
    Prompt* prompt = nullptr;
    BrowserLauncher* launcher = nullptr;
    // Asks the user where the browser is (display name, program file name).
    std::function<void(const QString&, const QString&)> locate_browser;
};

// The browser's folder and file from the settings file in the program folder.
struct BrowserLocation {
    QString folder;
    QString file;
    QString program() const { return folder + file; }
};
BrowserLocation read_browser_location(const QString& program_folder);

// What the user is told, under the title "Print Sheet", when a file of the
// sheet cannot be written: a refused file names the page, whichever file it was.
QString sheet_failure_text(const SheetFileResult& r, const QString& html_path);

enum class HtmlSheetOutcome {
    Opened,           // written and handed to the browser
    BrowserNotFound,  // the user was asked for the browser; no page written
    Failed,           // a file could not be written; told to the user
    BrowserFailed,    // written, but the browser did not start; told to the user
};

// Writes the page on display into its sheet folder and opens it in the browser.
HtmlSheetOutcome write_html_sheet(const SheetPage& page, SheetOutput& out);

}  // namespace quayline
