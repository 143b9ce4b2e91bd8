#include "catalogue/cable_picture.h"

#include <QFile>

#include "catalogue/catalogue_files.h"
#include "core/whole_file.h"

namespace quayline {

namespace {

Failure file_failure(const QString& reason, const QString& path) {
    Failure f = failure(reason);
    f.path = path;
    return f;
}

}  // namespace

QByteArray complement_first_byte(QByteArray bytes) {
    if (!bytes.isEmpty()) bytes[0] = static_cast<char>(~static_cast<unsigned char>(bytes[0]));
    return bytes;
}

Result<QByteArray> read_cable_picture(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return file_failure(f.errorString(), path);
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return file_failure(f.errorString(), path);
    return complement_first_byte(std::move(bytes));
}

Status convert_cable_picture(const QString& source, const QString& target) {
    auto bytes = read_cable_picture(source);
    if (!bytes) return bytes.failure();
    return save_whole_file(target, *bytes);
}

}  // namespace quayline
