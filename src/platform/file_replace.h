#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include "base/result.h"

namespace quayline {

// Makes a file-size limit (ulimit -f) fail a write with "File too large",
// as a full disk does, so the program reports it and keeps old files whole;
// by default the system's signal ends the program without a word. Called
// first thing in main().
void report_file_size_limit_as_write_failure();

// Renames `from` over `to` in one step: `to` is either the old file or the
// new one, never missing, on every system. Paths may hold any character the
// file system takes, outside the ANSI code page too. False when it failed;
// both files are then as they were. A link at `to` is replaced, not followed.
bool replace_file(const QString& from, const QString& to);

// Makes `bytes` the whole content of `path`: written into a new file beside
// it, every write checked, then renamed over it. On any failure (a full
// disk) `path` is as it was, no other file is left, and the failure names
// `path` and says why. A link at `path` is replaced, never written through;
// an old file's mode (set-id bits too), owner and group are kept.
// Nothing is flushed to the disk: for files that can be made again.
Status replace_file_contents(const QString& path, const QByteArray& bytes);

// Makes `path` a new file of `bytes` with `permissions`, only while nothing
// has that name: the file is written beside it and takes the name in one
// step that neither replaces nor follows whatever appeared there meanwhile
// (a link, a FIFO), so the name shows the whole file or nothing of it.
// Failure::Kind::BadInput when the name is taken.
Status create_whole_file(const QString& path, const QByteArray& bytes,
                         QFileDevice::Permissions permissions);

// Writes `bytes` into `path` from empty, creating it, every write and the
// close checked; on a failure the part written is removed. A symbolic link
// at `path`, even one that leads nowhere, is refused and named, never
// followed; so is anything but a plain file. Failure::Kind::PermissionDenied
// when the system refused the file.
Status write_new_file(const QString& path, const QByteArray& bytes);

// Swaps two names of one folder in one step, so that each shows what the
// other did: no moment shows neither. False where the system or its file
// system cannot; both are then as they were.
bool exchange_names(const QString& a, const QString& b);

// Creates a new, empty folder in `parent` named `prefix` and a random part,
// with the permissions a folder made there gets; gives its path.
Result<QString> make_unique_folder(const QString& parent, const QString& prefix);

}  // namespace quayline
