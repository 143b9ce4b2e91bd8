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

// One way of planting such a file at a path, and whether what is planted
// is a regular file (refused as too large) or not (refused as such).
struct PlantedFile {
    const char* what;
    bool (*plant)(const QString& path);
    bool regular;
};

// Every way the tests plant one: links to endless devices, a huge sparse file.
inline const PlantedFile kPlantedFiles[] = {
    {"link to /dev/zero",
     [](const QString& path) { return plant_link(path, QStringLiteral("/dev/zero")); }, false},
    {"link to /dev/urandom",
     [](const QString& path) { return plant_link(path, QStringLiteral("/dev/urandom")); }, false},
    {"2 GB sparse file", [](const QString& path) { return plant_sparse_file(path); }, true},
};

// Why a reader refuses `planted` in place of a file whose cap says "the file
// is too large to be `kind`".
inline QString planted_refusal(const PlantedFile& planted, const char* kind) {
    return planted.regular ? QStringLiteral("the file is too large to be ") + QLatin1String(kind)
                           : QStringLiteral("it is not a regular file");
}

}  // namespace quayline::test
