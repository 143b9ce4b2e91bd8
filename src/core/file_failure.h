#pragma once

#include <QString>
#include <filesystem>

#include "base/result.h"

namespace quayline {

// Why a file or folder could not be read, written or made: `reason` in the
// user's words, and `path` as the user reads it (native separators).
Failure file_failure(const QString& path, const QString& reason, Failure::Kind kind);

// The kind of such a failure: the system's refusal of access, or any other.
inline Failure::Kind refused_or_failed(bool refused) {
    return refused ? Failure::Kind::PermissionDenied : Failure::Kind::Failed;
}

// A failed system call on `path`: the system's words for `error` (an errno
// value), refused where the system denied access or the disk is read-only.
Failure system_file_failure(const QString& path, int error);

// Whether the system would refuse to write `path` (a read-only file or
// folder), as against a failure of the disk.
bool refused_by_system(const QString& path);

// A name as the standard library's file calls take it: on Unix the name's
// bytes as the system takes them.
std::filesystem::path native_path(const QString& path);

}  // namespace quayline
