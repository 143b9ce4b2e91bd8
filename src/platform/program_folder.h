#pragma once

#include <QString>

namespace quayline {

// Where the program's data lives (sheet folders, "ExplorerPath.ini", the
// logo): $QUAYLINE_HOME when set, else the executable's folder when it is
// writable, else a per-user data folder. The folder is created if missing.
QString program_folder();

// The choice itself: `home` when not empty, else `exe_folder` when a file
// can be made in it, else `user_folder`.
QString choose_program_folder(const QString& home, const QString& exe_folder,
                              const QString& user_folder);

}  // namespace quayline
