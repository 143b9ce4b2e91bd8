/*
 * Reads whole files under a size limit and refuses anything that is not a regular file. On Unix
 * the path is checked by name, opened, and checked again through the descriptor, and the bytes
 * then come from that same descriptor. Elsewhere QFileInfo and QFile do the work.
 * check_file_to_read applies the same limits without opening the file.
 */
#include "core/bounded_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/file_failure.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace quayline {

namespace {

Failure not_regular(const QString& path) {
    return file_failure(path, QStringLiteral("it is not a regular file"), Failure::Kind::BadInput);
}

Failure too_large(const QString& path, const FileLimit& limit) {
    return file_failure(
        path, QStringLiteral("the file is too large to be %1").arg(QLatin1String(limit.what)),
        Failure::Kind::BadInput);
}

#ifdef Q_OS_UNIX

// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Not copyable, as two owners would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

#endif

}  // namespace

Status check_file_to_read(const QString& path, const FileLimit& limit) {
    const QFileInfo info(path);
    // A link whose target is missing does not exist for QFileInfo but is still a link; it goes on
    // to be refused as not regular instead of passing as absent.
    if (!info.exists() && !info.isSymLink()) return {};
    if (!info.isFile()) return not_regular(path);
    if (info.size() > limit.max_bytes) return too_large(path, limit);
    return {};
}

Result<QByteArray> read_bounded_file(const QString& path, const FileLimit& limit) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened, so that no device is even opened; the
    // descriptor is looked at again, as the name may have changed meanwhile.
    struct stat before {};
    if (::stat(name.constData(), &before) != 0) return system_file_failure(path, errno);
    if (!S_ISREG(before.st_mode)) return not_regular(path);
    if (before.st_size > limit.max_bytes) return too_large(path, limit);

    // Without blocking: a FIFO put in its place meanwhile must not hang the open.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return system_file_failure(path, errno);
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) return system_file_failure(path, errno);
    if (!S_ISREG(opened.st_mode)) return not_regular(path);
    if (opened.st_size > limit.max_bytes) return too_large(path, limit);

    // The file may grow while it is read: one byte past the limit tells.
    QByteArray bytes(static_cast<qsizetype>(opened.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // A full buffer is not yet too large: the file may have grown but still be within the
            // limit.
            if (got > limit.max_bytes) return too_large(path, limit);
            // Roughly doubles, so 3501 becomes 11098, but never exceeds one byte past the limit.
            // The 4096 gives a file that reports size 0 a useful buffer at once.
            bytes.resize(std::min<qint64>(limit.max_bytes + 1, 2 * bytes.size() + 4096));
        }
        const ssize_t n =
            ::read(fd.get(), bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        // A signal interrupted the read before any byte came; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return system_file_failure(path, errno);
        if (n == 0) break;
        got += n;
    }
    if (got > limit.max_bytes) return too_large(path, limit);
    bytes.truncate(got);
    return bytes;
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) return not_regular(path);
    if (info.size() > limit.max_bytes) return too_large(path, limit);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file_failure(path, file.errorString(),
                            refused_or_failed(file.error() == QFileDevice::PermissionsError));
    // Asking for one byte more than allowed reveals a file that grew after the size check.
    const QByteArray bytes = file.read(limit.max_bytes + 1);
    // A failed read can look like a short or empty file, so the error is asked for before the
    // bytes are used.
    if (file.error() != QFileDevice::NoError)
        return file_failure(path, file.errorString(), Failure::Kind::Failed);
    if (bytes.size() > limit.max_bytes) return too_large(path, limit);
    return bytes;
#endif
}

}  // namespace quayline
