#pragma once

#include <QByteArray>
#include <QString>

#include "core/result.h"

namespace quayline {

// Makes `bytes` the whole of `path` through a save file: the old file is
// replaced only once every byte is written, and every write and the commit
// are checked, so on any failure (a full disk) the old file stays as it was
// and the failure names `path` and says why. For the user's own files: a
// link at `path` is written through, as the user chose that name.
Status save_whole_file(const QString& path, const QByteArray& bytes);

// The same for files whose work file has a name of its own ("tbck.txt" for
// "terminal.txt"): `bytes` go into `work` from empty, every write and the
// close checked, and `work` then takes `target`'s name in one step. On any
// failure `work` is removed, `target` stays as it was, and the failure names
// `work` and says why.
Status save_through_work_file(const QString& work, const QString& target, const QByteArray& bytes);

}  // namespace quayline
