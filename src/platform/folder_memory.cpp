#include "platform/folder_memory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "core/bounded_file.h"
#include "platform/program_folder.h"

namespace quayline {

namespace {
const QString kLastFolderKey = QStringLiteral("Files/LastFolder");
}

QString program_settings_path() {
    const QString own = qEnvironmentVariable("QUAYLINE_SETTINGS");
    if (!own.isEmpty()) return own;
    return QDir(program_folder()).filePath(QStringLiteral("Quayline.ini"));
}

FolderMemory::FolderMemory(QString settings_path) : settings_path_(std::move(settings_path)) {}

QString FolderMemory::folder() const {
    // QSettings reads the whole file, whatever it is: a device or a huge file
    // in its place is not looked into.
    if (!check_file_to_read(settings_path_, file_limits::kSettings)) return {};
    const QString folder =
        QSettings(settings_path_, QSettings::IniFormat).value(kLastFolderKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void FolderMemory::remember_file(const QString& file_path) {
    if (file_path.isEmpty()) return;
    // Nor written into: QSettings reads it first.
    if (!check_file_to_read(settings_path_, file_limits::kSettings)) return;
    QSettings settings(settings_path_, QSettings::IniFormat);
    settings.setValue(kLastFolderKey, QFileInfo(file_path).absolutePath());
}

}  // namespace quayline
