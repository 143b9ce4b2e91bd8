#include "core/whole_file.h"

#include <QSaveFile>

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

}  // namespace quayline
