#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>

#include "base/result.h"

namespace quayline {

// A record file (a log) opened once, before the work it records, and held
// open to the end: what it needs (the file, a FIFO's reader, the right to
// write) is found out up front, and nothing can take it away afterwards
// (a folder made read-only, descriptors used up). Other runs that append to
// the same file take turns with a lock on the file itself, so lines never
// mix and a header is never written twice.
class AppendFile {
public:
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens `path` for appending, creating it when missing. A link is
    // followed, as for any file the user names. A FIFO must have a reader
    // already; a folder, a socket or a FIFO without a reader is refused
    // (Failure::Kind::BadInput). Every failure names `path` and says why.
    static Result<std::unique_ptr<AppendFile>> open(const QString& path);

    // Appends `line` whole or not at all: a write that fails part-way is
    // taken back (the file cut back to where it ended) and the failure gives
    // the system's reason. `header` goes first when the file is empty (a
    // stream: before this run's first line); a file whose last line was cut
    // off gets its line end first.
    Status append(const QByteArray& line, const QByteArray& header);

    const QString& path() const { return path_; }

private:
    struct Handle;
    AppendFile(QString path, std::unique_ptr<Handle> handle);

    QString path_;
    std::unique_ptr<Handle> handle_;
    bool header_written_ = false;
};

// Whether `count` more files could be opened now: a worker that needs
// descriptors (an event loop, a port) is started only when they are there,
// since some libraries end the program when they run out.
bool descriptors_available(int count);

// Whether `bytes` more of memory could be had now: a worker is started only
// with room to spare, since a library that runs out of memory in the middle
// of its work may end the program or lose what it was doing.
bool memory_available(std::size_t bytes);

}  // namespace quayline
