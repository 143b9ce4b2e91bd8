#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "base/result.h"

namespace quayline {

// What a reader takes of one kind of file: `what` completes "the file is too
// large to be ...", and no file of that kind is read past `max_bytes`.
struct FileLimit {
    const char* what;
    qint64 max_bytes;
};

// Every kind of file the program reads, each capped far above the largest
// real one, so that a planted huge file is refused instead of filling memory.
// The shipped files are a few kilobytes (catalogue 3.5 KB, cable index 2 KB,
// connector pictures 20 KB, logo 3 KB).
namespace file_limits {
inline constexpr FileLimit kConfiguration{"a configuration file", qint64(1) << 20};
inline constexpr FileLimit kTerminalCatalogue{"a terminal catalogue", qint64(16) << 20};
inline constexpr FileLimit kCableIndex{"a cable index", qint64(4) << 20};
inline constexpr FileLimit kCablePicture{"a cable picture", qint64(32) << 20};
inline constexpr FileLimit kLogo{"a logo", qint64(4) << 20};
inline constexpr FileLimit kSettings{"a settings file", qint64(1) << 20};
inline constexpr FileLimit kPreviewHistory{"a preview history", qint64(1) << 20};
}  // namespace file_limits

// The whole of `path`, which must be a regular file once links are followed
// (a device, a FIFO or a folder is refused before anything is read from it,
// so none can block or stream forever) and hold at most `limit.max_bytes`
// bytes; no more than one byte past the limit is ever read. Refusals are
// BadInput: "it is not a regular file", "the file is too large to be ...".
// Every failure carries `path`; one that cannot be opened says why in the
// system's words (PermissionDenied when access was refused).
Result<QByteArray> read_bounded_file(const QString& path, const FileLimit& limit);

// The same refusals without reading, for a file a library opens itself
// (QSettings): done when `path` is a regular file within the limit, or
// when there is nothing at all at `path` (the library then starts empty).
Status check_file_to_read(const QString& path, const FileLimit& limit);

}  // namespace quayline
