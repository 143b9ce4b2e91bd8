#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/browser_launcher.h"
#include "sheets/html_sheet.h"

namespace quayline {

inline const QString kBrowserSettingsFile = QStringLiteral("ExplorerPath.ini");
inline const QString kBrowserSection = QStringLiteral("EXPLORER");
inline const QString kBrowserPathKey = QStringLiteral("Path");
inline const QString kBrowserFileKey = QStringLiteral("EXE File");
// The browser as the texts name it: the one program on Windows, the
// desktop's choice elsewhere.
#ifdef Q_OS_WIN
inline const QString kBrowserDisplayName = QStringLiteral("Microsoft Internet Explorer");
#else
inline const QString kBrowserDisplayName = QStringLiteral("the web browser");
#endif
inline const QString kSheetTitle = QStringLiteral("Print Sheet");

// Asks the user where the browser is when the settings file does not lead
// to it; the answer goes into the settings file, not back to the caller.
class BrowserLocator {
public:
    virtual ~BrowserLocator() = default;
    virtual void locate_browser(const QString& display_name, const QString& exe_name) = 0;
};

// What writing a sheet needs from around it.
struct SheetOutput {
    QString program_folder;
    QStringList& recorded_folders;  // the program's list of sheet folders written
    BrowserLauncher& launcher;
};

// What writing a sheet came to, for the flow around it to show: a message to
// tell under kSheetTitle after a beep, or the browser's file when the user
// is to be asked where the browser is. Neither when the page was opened.
struct SheetWriting {
    Status status;
    QString message;
    std::optional<QString> browser_to_locate;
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
QString sheet_failure_text(const Failure& failure, const QString& html_path);

// Writes the page on display into its sheet folder and opens it in the
// browser.
SheetWriting write_html_sheet(const SheetPage& page, const SheetOutput& out);

}  // namespace quayline
