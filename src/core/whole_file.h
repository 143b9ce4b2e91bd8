#pragma once

#include <QByteArray>
#include <QString>

#include "base/result.h"

namespace quayline {

// Makes `bytes` the whole of `path` through a new file beside it: the old
// file is replaced only once every byte is written, and every write and the
// rename are checked, so on any failure (a full disk) the old file stays as
// it was and the failure names `path` and says why. The new file keeps the
// old one's mode, owner and group where the system allows. A file the user
// cannot write, or one with no write bit at all, is refused as read-only
// (Failure::Kind::BadInput), as cp refuses it. For the user's own files: a
// link at `path` is written through, as the user chose that name; one that
// leads nowhere is refused.
Status save_whole_file(const QString& path, const QByteArray& bytes);

#ifdef Q_OS_UNIX
// Makes `bytes` the whole of `path` as save_whole_file does, but without
// following a link at `path` (it is replaced) and without refusing a
// read-only file; a regular file's mode, owner and group are kept.
Status replace_keeping_mode(const QString& path, const QByteArray& bytes);
#endif

// The same for files whose work file has a name of its own ("tbck.txt" for
// "terminal.txt"): `bytes` go into `work` from empty, every write and the
// close checked, and `work` then takes `target`'s name in one step. On any
// failure `work` is removed, `target` stays as it was, and the failure names
// `work` and says why. Whatever had `work`'s name before (a link planted
// there) is removed first, never written through.
Status save_through_work_file(const QString& work, const QString& target, const QByteArray& bytes);

// Makes `bytes` the user's output `path` (a configuration file, a picture, a
// PDF), by what the name holds, the same for every writer:
// - a new name or a regular file is replaced whole, as save_whole_file does,
//   keeping its mode, owner and group; a read-only one is refused;
// - a symbolic link is followed to a regular file, which is replaced whole;
//   a link that leads nowhere is refused rather than made to create a file;
// - a character device or a FIFO is written into as a stream, as a shell's
//   redirection does: nothing is renamed over it or cut;
// - "-" is the standard output;
// - anything else (a folder, a socket, a block device) is refused.
// Refusals are Failure::Kind::BadInput; every failure names the file.
Status write_output_file(const QString& path, const QByteArray& bytes);

// What write_output_file would refuse `path` for, found before anything is
// done that the refusal would waste (a transfer from the base): besides
// what it is, a read-only file, and a folder where the new file cannot be
// made (it is made and removed to know).
Status check_output_file(const QString& path);

#ifdef Q_OS_UNIX
// Writes all of `bytes` to the open descriptor `fd`: a short write (a pipe,
// a nearly full disk) is tried on, so that the error that stopped it is the
// one told. 0, or that error's number.
int write_all_to_descriptor(int fd, const QByteArray& bytes);
#endif

// The name that stands for the standard output among the user's outputs.
inline const QString kStandardOutputName = QStringLiteral("-");

}  // namespace quayline
