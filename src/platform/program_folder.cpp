#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace quayline {

namespace {

// Tried by making a file: the permission bits can say yes where the access
// rules of the system say no (a program installed for all users).
bool can_write_in(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("write-probe-XXXXXX")));
    return probe.open();
}

}  // namespace

QString choose_program_folder(const QString& home, const QString& exe_folder,
                              const QString& user_folder) {
    if (!home.isEmpty()) return home;
    return can_write_in(exe_folder) ? exe_folder : user_folder;
}

QString program_folder() {
    QString folder = choose_program_folder(
        qEnvironmentVariable("QUAYLINE_HOME"), QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QDir().mkpath(folder);
    return folder;
}

}  // namespace quayline
