#include "platform/browser_launcher.h"

#include <QProcess>

namespace quayline {

bool ProcessBrowserLauncher::start(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace quayline
