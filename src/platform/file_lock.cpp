/*
 * Gives one run at a time a named lock file, polling for it up to a time limit. On Unix the lock
 * is a flock on an open descriptor, checked against the name once it is won, since a holder
 * unlinks its file on release; elsewhere QLockFile does the work. The returned object holds the
 * lock until it is destroyed.
 */
#include "platform/file_lock.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QThread>
#include <chrono>

#include "platform/program_folder.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace quayline {

namespace {

// is_busy() recognises a wait that ran out by this exact text, so both versions of take() return
// it for that case and no other failure may use it.
const QString kBusy = QStringLiteral("another run holds it");

// Between two tries while another run holds the lock: short against the
// time a run takes, long against a system call.
constexpr unsigned long kRetryMs = 20;

}  // namespace

#ifdef Q_OS_UNIX
struct FileLock::Held {
    QByteArray name;
    int fd = -1;
};

Result<std::unique_ptr<FileLock>> FileLock::take(const QString& path, int wait_ms) {
    const QByteArray name = QFile::encodeName(path);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int error = errno;
            if (error == ELOOP) return link_refused(path);
            return Failure{QString::fromLocal8Bit(std::strerror(error)),
                           error == EACCES || error == EPERM || error == EROFS
                               ? Failure::Kind::PermissionDenied
                               : Failure::Kind::Failed,
                           QDir::toNativeSeparators(path), 0};
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The run that held it may have removed the file meanwhile: the
            // lock counts only on the file that still has the name.
            struct stat held {
            }, named{};
            // Device and inode number together identify a file; lstat looks at the name itself, so
            // a link put there meanwhile does not match.
            if (::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return std::unique_ptr<FileLock>(
                    new FileLock(std::make_unique<Held>(Held{name, fd})));
            ::close(fd);
            // The next round opens or creates whatever the name stands for now, at once, without a
            // pause or a look at the deadline.
            continue;
        }
        // Saved first, since close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR)
            return Failure{QString::fromLocal8Bit(std::strerror(error)), Failure::Kind::Failed,
                           QDir::toNativeSeparators(path), 0};
        // The deadline is looked at after a try, so a wait of 0 still makes one. With wait_ms 50,
        // tries come at about 0, 20, 40 and 60 ms, and the last gives up.
        if (std::chrono::steady_clock::now() >= deadline)
            return Failure{kBusy, Failure::Kind::Failed, QDir::toNativeSeparators(path), 0};
        QThread::msleep(kRetryMs);
    }
}

FileLock::~FileLock() {
    // Removed while still held, so no other run locks a file about to go.
    ::unlink(held_->name.constData());
    ::close(held_->fd);
}
#else
struct FileLock::Held {
    explicit Held(const QString& path) : lock(path) {}
    QLockFile lock;
};

Result<std::unique_ptr<FileLock>> FileLock::take(const QString& path, int wait_ms) {
    auto held = std::make_unique<Held>(path);
    if (held->lock.tryLock(wait_ms))
        return std::unique_ptr<FileLock>(new FileLock(std::move(held)));
    // LockFailedError means another holder kept the lock throughout the wait.
    return Failure{held->lock.error() == QLockFile::LockFailedError
                       ? kBusy
                       : QStringLiteral("the lock file could not be made"),
                   held->lock.error() == QLockFile::PermissionError
                       ? Failure::Kind::PermissionDenied
                       : Failure::Kind::Failed,
                   QDir::toNativeSeparators(path), 0};
}

FileLock::~FileLock() = default;
#endif

FileLock::FileLock(std::unique_ptr<Held> held) : held_(std::move(held)) {}

bool FileLock::is_busy(const Failure& failure) { return failure.reason == kBusy; }

}  // namespace quayline
