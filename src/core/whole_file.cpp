#include "core/whole_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <filesystem>

#include "core/file_failure.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#endif

namespace quayline {

namespace {

namespace fs = std::filesystem;

QString from_native(const fs::path& path) {
#ifdef Q_OS_UNIX
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#else
    return QString::fromStdU16String(path.u16string());
#endif
}

Failure refused(const QString& path, const QString& why) {
    return Failure{why, Failure::Kind::BadInput, path, 0};
}

// Writes all of `bytes` into an open stream: a pipe may take them a part at
// a time. The error that stopped it is the one told.
Status write_stream(const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    const bool standard_output = path == kStandardOutputName;
    const int fd = standard_output ? STDOUT_FILENO
                                   : ::open(QFile::encodeName(path).constData(),
                                            O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Failure{QString::fromLocal8Bit(std::strerror(errno)), {}, path, 0};
    int error = write_all_to_descriptor(fd, bytes);
    if (!standard_output && ::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    return Failure{QString::fromLocal8Bit(std::strerror(error)), {}, path, 0};
#else
    QFile file;
    const bool opened =
        path == kStandardOutputName
            ? file.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered)
            : (file.setFileName(path),
               file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered));
    if (!opened || file.write(bytes) != bytes.size())
        return Failure{file.errorString(), {}, path, 0};
    return {};
#endif
}

}  // namespace

#ifdef Q_OS_UNIX
int write_all_to_descriptor(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n == 0)
            return EIO;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}
#endif

#ifdef Q_OS_UNIX
namespace {

// Whether the user may not write the regular file `st` tells of. A file
// without any write bit was made read-only on purpose: root, whom the
// system lets write anything, is refused it too, as cp and editors do.
bool is_read_only(const QByteArray& name, const struct stat& st) {
    if ((st.st_mode & 0222) == 0) return true;
    return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EROFS);
}

Failure read_only(const QString& path) { return refused(path, QStringLiteral("it is read-only")); }

// A new file beside `target`, made by this call and no other: a name that
// is taken (a link or a FIFO planted there) is passed over, never opened.
struct NewFile {
    int fd = -1;
    QByteArray name;
};

Result<NewFile> make_file_beside(const QString& path, const QByteArray& target) {
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        QByteArray name =
            target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return NewFile{fd, std::move(name)};
        if (errno != EEXIST) return system_file_failure(path, errno);
    }
    return system_file_failure(path, EEXIST);
}

// Makes `bytes` the whole of `target` (a name that is no link: it has been
// followed already where that is wanted) through a new file renamed over
// it. The new file keeps the old one's mode, set-id bits included, and its
// owner and group where the system lets it: replacing a file changes its
// contents, nothing else. Failures name `path`, the name the user gave.
Status replace_whole(const QString& path, const QByteArray& target, const QByteArray& bytes,
                     bool refuse_read_only) {
    struct stat old {};
    const bool existed = ::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (existed && refuse_read_only && is_read_only(target, old)) return read_only(path);
    Result<NewFile> made = make_file_beside(path, target);
    if (!made) return made.failure();
    const NewFile file = *made;
    int error = write_all_to_descriptor(file.fd, bytes);
    if (error == 0 && existed) {
        // chown() clears the set-id bits, so the mode comes after it. Only
        // root may give a file away: for others the new file stays theirs.
        if (::fchown(file.fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) error = errno;
        if (error == 0 && ::fchmod(file.fd, old.st_mode & 07777) != 0) error = errno;
    }
    if (::close(file.fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(file.name.constData(), target.constData()) != 0) error = errno;
    if (error == 0) return {};
    ::unlink(file.name.constData());
    return system_file_failure(path, error);
}

// The name a save goes to: a link is followed to the file it leads to (the
// user's own choice of name); one that leads nowhere is refused rather
// than made to create its target wherever it points.
Result<QByteArray> followed(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
    char* real = ::realpath(name.constData(), nullptr);
    if (real == nullptr) {
        if (errno == ENOENT)
            return refused(path, QStringLiteral("it is a symbolic link that leads nowhere"));
        return system_file_failure(path, errno);
    }
    QByteArray resolved(real);
    std::free(real);
    return resolved;
}

}  // namespace
#endif

Status save_whole_file(const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    const Result<QByteArray> target = followed(path);
    if (!target) return target.failure();
    return replace_whole(path, *target, bytes, true);
#else
    QSaveFile file(path);
    const auto fail = [&file, &path] {
        const Failure f{file.errorString(), Failure::Kind::Failed, path, 0};
        file.cancelWriting();
        return f;
    };
    // Unbuffered, so a write the disk refuses fails here and not unnoticed
    // in the buffer flushed by commit(). A short write is tried on, so that
    // the error that stopped it is the one told.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail();
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return fail();
        done += n;
    }
    if (file.error() != QFileDevice::NoError) return fail();
    if (!file.commit()) return Failure{file.errorString(), Failure::Kind::Failed, path, 0};
    return {};
#endif
}

#ifdef Q_OS_UNIX
Status replace_keeping_mode(const QString& path, const QByteArray& bytes) {
    return replace_whole(path, QFile::encodeName(path), bytes, false);
}
#endif

Status save_through_work_file(const QString& work, const QString& target, const QByteArray& bytes) {
    // The work file is always the program's own, made anew: whatever has its
    // name (a link planted there would carry the write elsewhere) goes first.
    QFile::remove(work);
    QFile file(work);
    const auto fail = [&file](const QString& why) {
        file.close();
        file.remove();
        return Failure{why, Failure::Kind::Failed, file.fileName(), 0};
    };
    // Unbuffered, so a write the disk refuses fails here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError) return fail(file.errorString());
    // One step from the old file to the new: never a moment without either.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(work.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    if (error) return fail(QString::fromStdString(error.message()));
    return {};
}

namespace {

// What an output name holds, and where its bytes go.
struct OutputTarget {
    fs::file_type type = fs::file_type::not_found;
    QString path;  // a link's target, else the name itself
};

Result<OutputTarget> output_target(const QString& path) {
    if (path == kStandardOutputName) return OutputTarget{fs::file_type::character, path};
    const fs::path name = native_path(path);
    std::error_code error;
    fs::file_status found = fs::symlink_status(name, error);
    QString target = path;
    if (found.type() == fs::file_type::symlink) {
        found = fs::status(name, error);
        if (found.type() == fs::file_type::not_found)
            return refused(path, QStringLiteral("it is a symbolic link that leads nowhere"));
        // The file the link leads to is replaced, and the link stays one. A
        // stream is opened through the link: its end may have no name to
        // resolve (/dev/stdout on a pipe).
        if (found.type() == fs::file_type::regular) {
            const fs::path real = fs::canonical(name, error);
            if (error) return Failure{QString::fromStdString(error.message()), {}, path, 0};
            target = from_native(real);
        }
    } else if (error && found.type() != fs::file_type::not_found) {
        return Failure{QString::fromStdString(error.message()), {}, path, 0};
    }
    switch (found.type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular:
        case fs::file_type::character:
        case fs::file_type::fifo:
            return OutputTarget{found.type(), target};
        case fs::file_type::directory:
            return refused(path, QStringLiteral("it is a folder"));
        default:
            return refused(
                path, QStringLiteral("it is not a regular file, a character device or a FIFO"));
    }
}

}  // namespace

Status check_output_file(const QString& path) {
    const Result<OutputTarget> target = output_target(path);
    if (!target) return target.failure();
#ifdef Q_OS_UNIX
    if (target->type != fs::file_type::regular && target->type != fs::file_type::not_found)
        return {};
    const QByteArray name = QFile::encodeName(target->path);
    struct stat st {};
    if (target->type == fs::file_type::regular && ::stat(name.constData(), &st) == 0 &&
        is_read_only(name, st))
        return read_only(path);
    // The new file that will take the output's name, made and removed now:
    // a folder that takes none (missing, read-only) fails before anything
    // is done that the failure would waste, such as resetting a base.
    const Result<NewFile> probe = make_file_beside(path, name);
    if (!probe) return probe.failure();
    ::close(probe->fd);
    ::unlink(probe->name.constData());
#endif
    return {};
}

Status write_output_file(const QString& path, const QByteArray& bytes) {
    const Result<OutputTarget> target = output_target(path);
    if (!target) return target.failure();
    if (target->type == fs::file_type::character || target->type == fs::file_type::fifo)
        return write_stream(target->path, bytes);
    Status saved = save_whole_file(target->path, bytes);
    if (!saved) return Failure{saved.reason(), saved.failure().kind, path, 0};
    return saved;
}

}  // namespace quayline
