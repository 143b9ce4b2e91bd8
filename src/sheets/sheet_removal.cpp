#include "sheets/sheet_removal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/program_folder.h"

namespace quayline {

QStringList distinct_sheet_folders(const QStringList& recorded) {
    QStringList out;
    for (const QString& f : recorded)
        if (!out.contains(f)) out << f;
    return out;
}

Result<SheetRemoval> remove_sheet_folder(const QString& program_folder, const QString& folder) {
    const QDir program(QDir::cleanPath(QFileInfo(program_folder).absoluteFilePath()));
    const QString relative = program.relativeFilePath(QDir::cleanPath(folder));
    const QStringList parts = relative.split(QLatin1Char('/'));
    if (parts.size() != 2 || parts.contains(QStringLiteral("..")) || parts.contains(QString()) ||
        QDir::isAbsolutePath(relative) || !parts[1].startsWith(QLatin1String("SHEET_")))
        return SheetRemoval::Stopped;

    // A link could lead the removal out of the program folder; the user
    // learns which one kept the folder.
    QDir sheet(program.filePath(relative));
    if (Status plain = refuse_links_below(program.path(), sheet.path()); !plain)
        return plain.failure();
    const QStringList files = sheet.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.isEmpty()) return SheetRemoval::Stopped;
    for (const QString& name : files)
        if (QFileInfo(sheet.filePath(name)).isSymLink()) return link_refused(sheet.filePath(name));
    for (const QString& name : files)
        if (!QFile::remove(sheet.filePath(name))) return SheetRemoval::Stopped;

    // A folder that still holds something, and a customer folder with other
    // sheets in it, stay without complaint.
    if (program.rmdir(relative)) program.rmdir(parts[0]);
    return SheetRemoval::Removed;
}

QString sheet_removal_failure_text(const QString& folder, const Failure& failure) {
    return QStringLiteral("The folder ") + folder + QStringLiteral(" was not removed.") +
           QLatin1Char('\r') + failure.path + QLatin1Char('\r') + failure.reason;
}

}  // namespace quayline
