#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "base/result.h"

class QProcess;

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
    // A failure when the program could not be started, or when it ended
    // with a failure while the launcher watched it.
    virtual Status start(const QString& program, const QStringList& arguments) = 0;
};

// Starts the browser as a process of its own that outlives the program. An
// opener such as xdg-open that finds nothing to open the page with ends at
// once with a failure: the launcher watches the process for `grace_ms` and
// reports that; a browser still running then is left to run.
class ProcessBrowserLauncher : public BrowserLauncher {
public:
    static constexpr int kGraceMs = 3000;

    explicit ProcessBrowserLauncher(int grace_ms = kGraceMs) : grace_ms_(grace_ms) {}
    ~ProcessBrowserLauncher() override;
    ProcessBrowserLauncher(const ProcessBrowserLauncher&) = delete;
    ProcessBrowserLauncher& operator=(const ProcessBrowserLauncher&) = delete;

    Status start(const QString& program, const QStringList& arguments) override;

private:
    int grace_ms_;
    std::vector<QProcess*> running_;  // browsers past their grace period
};

}  // namespace quayline
