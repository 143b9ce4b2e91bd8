#pragma once

#include <QByteArray>
#include <QString>

#include "base/result.h"

namespace quayline {

// A cable picture (".bxx") is a bitmap file with its first byte complemented;
// the same step turns either form into the other.
QByteArray complement_first_byte(QByteArray bytes);

// The bitmap bytes of a ".bxx" file; one that is no regular file or too
// large to be a cable picture is refused, naming it.
Result<QByteArray> read_cable_picture(const QString& path);

// Writes `source` to `target` with its first byte complemented (".bmp" to
// ".bxx" or back). The target is replaced only once it is whole.
Status convert_cable_picture(const QString& source, const QString& target);

}  // namespace quayline
