/*
 * Builds Failure values for file errors, with the path in native separators, and sorts refused
 * access from other failures.
 */
#include "core/file_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace quayline {

Failure file_failure(const QString& path, const QString& reason, Failure::Kind kind) {
    return Failure{reason, kind, QDir::toNativeSeparators(path), 0};
}

Failure system_file_failure(const QString& path, int error) {
    return file_failure(path, QString::fromLocal8Bit(std::strerror(error)),
                        refused_or_failed(error == EACCES || error == EPERM || error == EROFS));
}

bool refused_by_system(const QString& path) {
    const QFileInfo info(path);
    // A file not yet there is judged by its folder alone. An existing writable file in a read-only
    // folder still counts as refused.
    return (info.exists() && !info.isWritable()) || !QFileInfo(info.absolutePath()).isWritable();
}

std::filesystem::path native_path(const QString& path) {
#ifdef Q_OS_UNIX
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#else
    return std::filesystem::path(path.toStdU16String());
#endif
}

}  // namespace quayline
