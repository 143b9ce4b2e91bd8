#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <optional>

namespace quayline {

namespace {

// Tried by making a file: the permission bits can say yes where the access
// rules of the system say no (a program installed for all users).
bool can_write_in(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("write-probe-XXXXXX")));
    return probe.open();
}

bool is_link(const QFileInfo& info) { return info.isSymLink() || info.isJunction(); }

// The parts of `path` below `root`, top first; nullopt when `path` is not below it.
std::optional<QStringList> parts_below(const QString& root, const QString& path) {
    const QString relative = QDir(QDir::cleanPath(root)).relativeFilePath(QDir::cleanPath(path));
    if (relative == QLatin1String(".")) return QStringList();
    if (QDir::isAbsolutePath(relative) || relative == QLatin1String("..") ||
        relative.startsWith(QLatin1String("../")))
        return std::nullopt;
    return relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

Failure not_below(const QString& root, const QString& path) {
    return Failure{QStringLiteral("it is not below ") + QDir::toNativeSeparators(root),
                   Failure::Kind::BadInput, QDir::toNativeSeparators(path), 0};
}

}  // namespace

Failure link_refused(const QString& path) {
    return Failure{
        QStringLiteral("It is a symbolic link; nothing is written or removed through a link."),
        Failure::Kind::BadInput, QDir::toNativeSeparators(path), 0};
}

Status refuse_links_below(const QString& root, const QString& path) {
    const std::optional<QStringList> parts = parts_below(root, path);
    if (!parts) return not_below(root, path);
    QString at = QDir::cleanPath(root);
    for (const QString& part : *parts) {
        at += QLatin1Char('/') + part;
        const QFileInfo info(at);
        if (is_link(info)) return link_refused(at);
        if (!info.exists()) break;
    }
    return {};
}

Status make_folders_below(const QString& root, const QString& path) {
    const std::optional<QStringList> parts = parts_below(root, path);
    if (!parts) return not_below(root, path);
    QString at = QDir::cleanPath(root);
    for (const QString& part : *parts) {
        const QString parent = at;
        at += QLatin1Char('/') + part;
        const QFileInfo info(at);
        if (is_link(info)) return link_refused(at);
        if (info.isDir()) continue;
        // mkdir() makes no link: one planted since the test above makes it fail.
        if (info.exists() || !QDir(parent).mkdir(part))
            return Failure{QStringLiteral("the folder could not be created"),
                           QFileInfo(parent).isWritable() ? Failure::Kind::Failed
                                                          : Failure::Kind::PermissionDenied,
                           QDir::toNativeSeparators(at), 0};
    }
    return {};
}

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
