#include "sheets/sheet_removal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quayline {

QStringList distinct_sheet_folders(const QStringList& recorded) {
    QStringList out;
    for (const QString& f : recorded)
        if (!out.contains(f)) out << f;
    return out;
}

SheetRemoval remove_sheet_folder(const QString& program_folder, const QString& folder) {
    const QDir program(QDir::cleanPath(QFileInfo(program_folder).absoluteFilePath()));
    const QString relative = program.relativeFilePath(QDir::cleanPath(folder));
    const QStringList parts = relative.split(QLatin1Char('/'));
    if (parts.size() != 2 || parts.contains(QStringLiteral("..")) || parts.contains(QString()) ||
        QDir::isAbsolutePath(relative) || !parts[1].startsWith(QLatin1String("SHEET_")))
        return SheetRemoval::Stopped;

    QDir sheet(program.filePath(relative));
    // A link could lead the removal out of the program folder.
    if (QFileInfo(program.filePath(parts[0])).isSymLink() || QFileInfo(sheet.path()).isSymLink())
        return SheetRemoval::Stopped;
    const QStringList files = sheet.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.isEmpty()) return SheetRemoval::Stopped;
    for (const QString& name : files)
        if (!QFile::remove(sheet.filePath(name))) return SheetRemoval::Stopped;

    // A folder that still holds something, and a customer folder with other
    // sheets in it, stay without complaint.
    if (program.rmdir(relative)) program.rmdir(parts[0]);
    return SheetRemoval::Removed;
}

}  // namespace quayline
