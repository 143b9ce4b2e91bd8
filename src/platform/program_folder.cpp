#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/file_failure.h"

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

QString absolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

Failure folder_failure(const QString& path, const std::error_code& error) {
    const bool refused = error == std::errc::permission_denied ||
                         error == std::errc::read_only_file_system ||
                         error == std::errc::operation_not_permitted;
    return file_failure(path,
                        QStringLiteral("the folder could not be created: ") +
                            QString::fromStdString(error.message()),
                        refused_or_failed(refused));
}

// The parts of `path` below `root`, top first; nullopt when `path` is not below it.
std::optional<QStringList> parts_below(const QString& root, const QString& path) {
    // Both made absolute first: a relative root would be handed back
    // unchanged and read as its own first part.
    const QString relative = QDir(absolute(root)).relativeFilePath(absolute(path));
    if (relative == QLatin1String(".")) return QStringList();
    if (QDir::isAbsolutePath(relative) || relative == QLatin1String("..") ||
        relative.startsWith(QLatin1String("../")))
        return std::nullopt;
    return relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

Failure not_below(const QString& root, const QString& path) {
    return file_failure(path, QStringLiteral("it is not below ") + QDir::toNativeSeparators(root),
                        Failure::Kind::BadInput);
}

}  // namespace

Failure link_refused(const QString& path) {
    return file_failure(
        path,
        QStringLiteral("It is a symbolic link; nothing is written or removed through a link."),
        Failure::Kind::BadInput);
}

Status refuse_links_below(const QString& root, const QString& path) {
    const std::optional<QStringList> parts = parts_below(root, path);
    if (!parts) return not_below(root, path);
    QString at = absolute(root);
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
    QString at = absolute(root);
    for (const QString& part : *parts) {
        at += QLatin1Char('/') + part;
        const QFileInfo info(at);
        if (is_link(info)) return link_refused(at);
        if (info.isDir()) continue;
        if (info.exists())
            return folder_failure(at, std::make_error_code(std::errc::not_a_directory));
        // mkdir() makes no link: one planted since the test above makes it fail.
        // A folder another run made meanwhile is as good as one made here.
        std::error_code error;
        if (!std::filesystem::create_directory(native_path(at), error) &&
            (error || is_link(QFileInfo(at)) || !QFileInfo(at).isDir()))
            return folder_failure(at, error ? error : std::make_error_code(std::errc::file_exists));
    }
    return {};
}

Status make_folder_path(const QString& path) {
    std::error_code error;
    std::filesystem::create_directories(native_path(path), error);
    if (error) return folder_failure(path, error);
    if (!QFileInfo(path).isDir())
        return folder_failure(path, std::make_error_code(std::errc::not_a_directory));
    return {};
}

QString installed_data_folder(const QString& exe_folder) {
    if (exe_folder.isEmpty()) return {};
    // The build says where the data sits from each folder it installs programs into.
    for (const char* to_data : {QUAYLINE_DATA_FROM_BIN, QUAYLINE_DATA_FROM_LIBEXEC}) {
        const QString folder = QDir(exe_folder).filePath(QString::fromUtf8(to_data));
        if (QFileInfo(folder).isDir()) return absolute(folder);
    }
    return {};
}

QString per_user_folder() {
    // Named here rather than by each program's application name: the
    // command-line tools run under names of their own.
#ifdef Q_OS_WIN
    // %APPDATA%, the roaming folder, which Qt names only with the running
    // program's organization and name after it.
    QString roaming = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    for (const QString& part :
         {QCoreApplication::applicationName(), QCoreApplication::organizationName()}) {
        if (!part.isEmpty() && roaming.endsWith(QLatin1Char('/') + part))
            roaming.chop(part.size() + 1);
    }
    return QDir(roaming).filePath(kApplicationName);
#else
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(kApplicationName);
#endif
}

QString choose_program_folder(const QString& home, const QString& exe_folder,
                              const QString& user_folder) {
    if (!home.isEmpty()) return home;
    if (!installed_data_folder(exe_folder).isEmpty()) return user_folder;
    return can_write_in(exe_folder) ? exe_folder : user_folder;
}

QString program_folder() {
    QString folder =
        choose_program_folder(qEnvironmentVariable("QUAYLINE_HOME"),
                              QCoreApplication::applicationDirPath(), per_user_folder());
    folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QDir().mkpath(folder);
    return folder;
}

}  // namespace quayline
