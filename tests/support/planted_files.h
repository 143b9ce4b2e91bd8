#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

namespace quayline::test {

// Files a user or an attacker may put where the program reads, that a
// reader must refuse rather than read to their end.

// A symbolic link at `path` to a device that never ends ("/dev/zero").
inline bool plant_link(const QString& path, const QString& target) {
    return QFile::link(target, path);
}

// A sparse file of `size` bytes at `path`: as large as that to whoever reads
// it, without using the disk.
inline bool plant_sparse_file(const QString& path, qint64 size = qint64(2) << 30) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

}  // namespace quayline::test
