#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quayline {

QString program_folder() {
    QString folder = qEnvironmentVariable("QUAYLINE_HOME");
    if (folder.isEmpty()) {
        const QString exe_folder = QCoreApplication::applicationDirPath();
        folder = QFileInfo(exe_folder).isWritable()
                     ? exe_folder
                     : QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    }
    folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QDir().mkpath(folder);
    return folder;
}

}  // namespace quayline
