#include "core/file_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quayline {

Failure file_failure(const QString& path, const QString& reason, Failure::Kind kind) {
    return Failure{reason, kind, QDir::toNativeSeparators(path), 0};
}

bool refused_by_system(const QString& path) {
    const QFileInfo info(path);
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
