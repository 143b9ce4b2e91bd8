#include "platform/file_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <csignal>
#include <filesystem>

#include "core/file_failure.h"
#include "core/whole_file.h"
#include "platform/program_folder.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace quayline {

namespace {

#ifndef Q_OS_UNIX
// Writes all of `bytes`; a short write is tried on, so that the error that
// stopped it (a full disk) is the one told.
bool write_all(QFileDevice& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += n;
    }
    return file.flush() && file.error() == QFileDevice::NoError;
}
#endif

#ifdef Q_OS_UNIX
Failure errno_failure(const QString& path, int error) {
    return file_failure(path, QString::fromLocal8Bit(std::strerror(error)),
                        refused_or_failed(error == EACCES || error == EPERM || error == EROFS));
}

// Writes `bytes` from empty into `path` on a descriptor of its own: a link
// at the name fails the open instead of being followed (a dangling one would
// otherwise create its target), and a FIFO planted there fails instead of
// waiting for a reader. A file created here is empty already; only an old
// one is cut to nothing, since the file system flushes a file cut and
// written again when it is closed, which costs a sheet of pictures dearly.
Status write_new_file_unix(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (QFileInfo(path).isSymLink()) return link_refused(path);
        return errno_failure(path, error);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return file_failure(path, QStringLiteral("it is not a regular file"),
                            Failure::Kind::BadInput);
    }
    int error = 0;
    if (st.st_size != 0 && ::ftruncate(fd, 0) != 0) error = errno;
    if (error == 0) error = write_all_to_descriptor(fd, bytes);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    // A page cut short is no page: none is left to be taken for one.
    ::unlink(name.constData());
    return file_failure(path, QString::fromLocal8Bit(std::strerror(error)), Failure::Kind::Failed);
}
#endif

}  // namespace

void report_file_size_limit_as_write_failure() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool replace_file(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    // The wide-character call: the ANSI one would mangle names outside the
    // code page, and plain rename() does not replace an existing file there.
    const QString native_from = QDir::toNativeSeparators(from);
    const QString native_to = QDir::toNativeSeparators(to);
    return MoveFileExW(reinterpret_cast<const wchar_t*>(native_from.utf16()),
                       reinterpret_cast<const wchar_t*>(native_to.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

Status replace_file_contents(const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    // A new file of its own, renamed over the name: a link there is
    // replaced, and an old file's mode, set-id bits, owner and group stay.
    if (Status replaced = replace_keeping_mode(path, bytes); !replaced)
        return file_failure(path, replaced.reason(), replaced.failure().kind);
    return {};
#else
    const QFileInfo target(path);
    // Not a QSaveFile: that one resolves a link at the name and writes over
    // its target.
    QTemporaryFile temp(
        target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temp.open())
        return file_failure(path, temp.errorString(), refused_or_failed(refused_by_system(path)));
    if (!write_all(temp, bytes))
        return file_failure(path, temp.errorString(), Failure::Kind::Failed);
    // The new file keeps the old one's permissions; a new one is readable by all, as
    // files written in place are.
    temp.setPermissions(target.exists() ? target.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temp.close();
    if (temp.error() != QFileDevice::NoError)
        return file_failure(path, temp.errorString(), Failure::Kind::Failed);
    if (!replace_file(temp.fileName(), path))
        return file_failure(path, QStringLiteral("the new file could not take the old one's name"),
                            refused_or_failed(refused_by_system(path)));
    temp.setAutoRemove(false);
    return {};
#endif
}

Status create_whole_file(const QString& path, const QByteArray& bytes,
                         QFileDevice::Permissions permissions) {
    const QFileInfo target(path);
    QTemporaryFile temp(
        target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temp.open())
        return file_failure(path, temp.errorString(), refused_or_failed(refused_by_system(path)));
#ifdef Q_OS_UNIX
    int error = write_all_to_descriptor(temp.handle(), bytes);
    if (error == 0 && !temp.setPermissions(permissions)) error = EPERM;
    temp.close();
    if (error != 0) return errno_failure(path, error);
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(path);
    bool taken = false;
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    taken =
        ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
    // A file system without the flag: a second name, which link() never
    // puts over another nor through a link.
    if (!taken && errno == EINVAL)
#endif
        taken = ::link(from.constData(), to.constData()) == 0;
    if (!taken) {
        if (errno == EEXIST)
            return file_failure(path, QStringLiteral("the name was taken meanwhile"),
                                Failure::Kind::BadInput);
        return errno_failure(path, errno);
    }
    // After link() the file has two names; after a rename this one is gone.
    ::unlink(from.constData());
    temp.setAutoRemove(false);
    return {};
#else
    if (!write_all(temp, bytes) || !temp.setPermissions(permissions))
        return file_failure(path, temp.errorString(), Failure::Kind::Failed);
    temp.close();
    const QString native_from = QDir::toNativeSeparators(temp.fileName());
    const QString native_to = QDir::toNativeSeparators(path);
    // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken.
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(native_from.utf16()),
                    reinterpret_cast<const wchar_t*>(native_to.utf16()),
                    MOVEFILE_WRITE_THROUGH) == 0)
        return file_failure(path, QStringLiteral("the name was taken meanwhile"),
                            Failure::Kind::BadInput);
    temp.setAutoRemove(false);
    return {};
#endif
}

bool exchange_names(const QString& a, const QString& b) {
#if defined(Q_OS_LINUX) && defined(RENAME_EXCHANGE)
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                       QFile::encodeName(b).constData(), RENAME_EXCHANGE) == 0;
#else
    (void)a;
    (void)b;
    return false;
#endif
}

Result<QString> make_unique_folder(const QString& parent, const QString& prefix) {
    constexpr int kTries = 100;
    std::error_code error;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const QString name =
            prefix + QString::number(QRandomGenerator::global()->generate(), 36).toUpper();
        const QString path = QDir(parent).filePath(name);
        // False without an error: the name was taken; another is tried.
        if (std::filesystem::create_directory(native_path(path), error)) return path;
        if (error)
            return file_failure(path, QString::fromStdString(error.message()),
                                refused_or_failed(error == std::errc::permission_denied ||
                                                  error == std::errc::read_only_file_system));
    }
    return file_failure(parent, QStringLiteral("no new folder could be made in it"),
                        Failure::Kind::Failed);
}

Status write_new_file(const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    return write_new_file_unix(path, bytes);
#else
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction()) return link_refused(path);
    if (info.exists() && !info.isFile())
        return file_failure(path, QStringLiteral("it is not a regular file"),
                            Failure::Kind::BadInput);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return file_failure(path, file.errorString(), refused_or_failed(refused_by_system(path)));
    if (write_all(file, bytes)) {
        file.close();
        if (file.error() == QFileDevice::NoError) return {};
    }
    // A page cut short is no page: none is left to be taken for one.
    const Failure failed = file_failure(path, file.errorString(), Failure::Kind::Failed);
    file.close();
    QFile::remove(path);
    return failed;
#endif
}

}  // namespace quayline
