#include "platform/append_file.h"

#include <QFile>
#include <QThread>
#include <chrono>
#include <vector>

#include "core/file_failure.h"
#include "core/whole_file.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#else
#include "platform/file_lock.h"
#endif

namespace quayline {

namespace {

// How long a run waits for another one writing its line.
constexpr int kLockWaitMs = 10000;
// Between two tries while another run holds the file.
constexpr unsigned long kLineLockRetryMs = 20;

// What goes before `line` so that it starts a line of its own: nothing on a
// new line, the rest of a line end the file was cut inside of.
QByteArray line_start(qint64 size, char last) {
    if (size == 0 || last == '\n') return {};
    return last == '\r' ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
}

}  // namespace

#ifdef Q_OS_UNIX
struct AppendFile::Handle {
    int fd = -1;
    bool regular = false;
};

namespace {

// Takes the file for this run's line; other runs wait their turn.
int lock_for_line(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return errno;
        if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
        QThread::msleep(kLineLockRetryMs);
    }
    return 0;
}

}  // namespace

Result<std::unique_ptr<AppendFile>> AppendFile::open(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // A file is also read, for how its last line ends; a stream only written,
    // since reading a FIFO would make this run its own reader. Not blocking:
    // a FIFO nobody reads fails here instead of waiting for ever.
    struct stat named {};
    const bool stream = ::stat(name.constData(), &named) == 0 && !S_ISREG(named.st_mode);
    constexpr int kFlags = O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = stream ? -1 : ::open(name.constData(), O_RDWR | kFlags, 0666);
    // A file the user may write but not read is appended to all the same.
    if (fd < 0 && (stream || errno == EACCES))
        fd = ::open(name.constData(), O_WRONLY | kFlags, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == ENXIO)
            return file_failure(path, QStringLiteral("it is a FIFO that no program reads"),
                                Failure::Kind::BadInput);
        if (error == EISDIR)
            return file_failure(path, QStringLiteral("it is a folder"), Failure::Kind::BadInput);
        return system_file_failure(path, error);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return system_file_failure(path, error);
    }
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
        ::close(fd);
        return file_failure(
            path, QStringLiteral("it is not a regular file, a character device or a FIFO"),
            Failure::Kind::BadInput);
    }
    // From here a slow reader is waited for, as a shell's redirection does.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::unique_ptr<AppendFile>(
        new AppendFile(path, std::make_unique<Handle>(Handle{fd, S_ISREG(st.st_mode)})));
}

AppendFile::~AppendFile() { ::close(handle_->fd); }

Status AppendFile::append(const QByteArray& line, const QByteArray& header) {
    const int fd = handle_->fd;
    if (!handle_->regular) {
        // A stream has no end to look at nor to cut back to.
        const int error = write_all_to_descriptor(fd, header_written_ ? line : header + line);
        if (error != 0) return system_file_failure(path_, error);
        header_written_ = true;
        return {};
    }
    if (const int error = lock_for_line(fd); error != 0)
        return error == EWOULDBLOCK ? file_failure(path_, QStringLiteral("another run holds it"),
                                                   Failure::Kind::Failed)
                                    : system_file_failure(path_, error);
    struct stat st {};
    int error = ::fstat(fd, &st) == 0 ? 0 : errno;
    QByteArray bytes;
    if (error == 0) {
        char last = '\n';
        if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) last = '\n';
        bytes = st.st_size == 0 ? header : line_start(st.st_size, last);
        bytes += line;
        error = write_all_to_descriptor(fd, bytes);
        if (error != 0) {
            // Half a line is worse than none: the next reader would take it
            // for one. The reason told stays the write's.
            const bool taken_back = ::ftruncate(fd, st.st_size) == 0;
            Q_UNUSED(taken_back)
        }
    }
    ::flock(fd, LOCK_UN);
    if (error != 0) return system_file_failure(path_, error);
    return {};
}

bool descriptors_available(int count) {
    std::vector<int> taken;
    for (int i = 0; i < count; ++i) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) break;
        taken.push_back(fd);
    }
    const bool enough = static_cast<int>(taken.size()) == count;
    for (const int fd : taken) ::close(fd);
    return enough;
}

bool memory_available(std::size_t bytes) {
    // Address space is what a limit on it (ulimit -v) runs out of first.
    void* room = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) return false;
    ::munmap(room, bytes);
    return true;
}
#else
struct AppendFile::Handle {
    QFile file;
};

Result<std::unique_ptr<AppendFile>> AppendFile::open(const QString& path) {
    auto handle = std::make_unique<Handle>();
    handle->file.setFileName(path);
    if (!handle->file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return file_failure(path, handle->file.errorString(),
                            refused_or_failed(refused_by_system(path)));
    return std::unique_ptr<AppendFile>(new AppendFile(path, std::move(handle)));
}

AppendFile::~AppendFile() = default;

Status AppendFile::append(const QByteArray& line, const QByteArray& header) {
    auto lock = FileLock::take(path_ + QStringLiteral(".lock"), kLockWaitMs);
    if (!lock) return lock.failure();
    QFile& file = handle_->file;
    const qint64 size = file.size();
    char last = '\n';
    if (size > 0 && (!file.seek(size - 1) || !file.getChar(&last))) last = '\n';
    QByteArray bytes = size == 0 ? header : line_start(size, last);
    bytes += line;
    if (file.write(bytes) == bytes.size()) return {};
    const Failure failed = file_failure(path_, file.errorString(), Failure::Kind::Failed);
    file.resize(size);
    return failed;
}

bool descriptors_available(int) { return true; }

bool memory_available(std::size_t) { return true; }
#endif

AppendFile::AppendFile(QString path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}

}  // namespace quayline
