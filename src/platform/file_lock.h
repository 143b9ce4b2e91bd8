#pragma once

#include <QString>
#include <memory>

#include "base/result.h"

namespace quayline {

// A lock file held for as long as the object lives, so that two runs (two
// processes or two windows) working on one folder take turns. The system
// lets go of it when its holder dies, even by a kill, so none is ever left
// standing; the file is removed when the lock is let go.
class FileLock {
public:
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock at `path`, waiting up to `wait_ms` for its holder. A
    // symbolic link at `path` is refused, never followed. Fails with
    // Failure::Kind::Failed naming `path` when the wait ran out.
    static Result<std::unique_ptr<FileLock>> take(const QString& path, int wait_ms);

    // Whether `failure` is take()'s wait running out.
    static bool is_busy(const Failure& failure);

private:
    struct Held;
    explicit FileLock(std::unique_ptr<Held> held);
    std::unique_ptr<Held> held_;
};

}  // namespace quayline
