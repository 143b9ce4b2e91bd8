#include "platform/browser_launcher.h"

#include <QProcess>

namespace quayline {

Status ProcessBrowserLauncher::start(const QString& program, const QStringList& arguments) {
    if (!QProcess::startDetached(program, arguments))
        return failure(QStringLiteral("the program could not be started"));
    return {};
}

}  // namespace quayline
