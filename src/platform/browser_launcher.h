#pragma once

#include <QString>
#include <QStringList>

#include "core/result.h"

namespace quayline {

// The browser's folder and program file when the settings file names none.
#ifdef Q_OS_WIN
inline const QString kDefaultBrowserFolder =
    QStringLiteral("C:\\Archivos de programa\\Internet Explorer\\");
inline const QString kDefaultBrowserFile = QStringLiteral("IEXPLORE.EXE");
#else
inline const QString kDefaultBrowserFolder = QStringLiteral("/usr/bin/");
inline const QString kDefaultBrowserFile = QStringLiteral("xdg-open");
#endif

// Starts the web browser on a page. The arguments go to the program as a
// list, never through a shell, so no text of a page name is interpreted.
class BrowserLauncher {
public:
    virtual ~BrowserLauncher() = default;
    // A failure when the program could not be started.
    virtual Status start(const QString& program, const QStringList& arguments) = 0;
};

// Starts the browser as a process of its own that outlives the program.
class ProcessBrowserLauncher : public BrowserLauncher {
public:
    Status start(const QString& program, const QStringList& arguments) override;
};

}  // namespace quayline
