/*
 * Flips the bits of a bitmap's first byte, in memory for showing or from file to file for
 * converting, and passes read failures on to the caller.
 */
#include "catalogue/cable_picture.h"

#include "core/bounded_file.h"
#include "core/whole_file.h"

namespace quayline {

QByteArray complement_first_byte(QByteArray bytes) {
    // 'B' (0x42) becomes 0xBD and, flipped again, 0x42; empty input has no byte to flip.
    if (!bytes.isEmpty()) bytes[0] = static_cast<char>(~static_cast<unsigned char>(bytes[0]));
    return bytes;
}

Result<QByteArray> read_cable_picture(const QString& path) {
    Result<QByteArray> bytes = read_bounded_file(path, file_limits::kCablePicture);
    if (!bytes) return bytes.failure();
    return complement_first_byte(*std::move(bytes));
}

Status convert_cable_picture(const QString& source, const QString& target) {
    auto bytes = read_cable_picture(source);
    if (!bytes) return bytes.failure();
    return save_whole_file(target, *bytes);
}

}  // namespace quayline
