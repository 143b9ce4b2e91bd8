#include "core/whole_file.h"

#include <QFile>
#include <QSaveFile>
#include <filesystem>

namespace quayline {

Status save_whole_file(const QString& path, const QByteArray& bytes) {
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
}

Status save_through_work_file(const QString& work, const QString& target, const QByteArray& bytes) {
    QFile file(work);
    const auto fail = [&file](const QString& why) {
        file.close();
        file.remove();
        return Failure{why, Failure::Kind::Failed, file.fileName(), 0};
    };
    // Unbuffered, so a write the disk refuses fails here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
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

}  // namespace quayline
