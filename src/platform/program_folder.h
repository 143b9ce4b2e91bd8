#pragma once

#include <QString>

#include "base/result.h"

namespace quayline {

// Where the program's data lives (sheet folders, "ExplorerPath.ini", the
// logo): $QUAYLINE_HOME when set, else the executable's folder when it is
// writable, else a per-user data folder. The folder is created if missing.
QString program_folder();

// The choice itself: `home` when not empty, else `exe_folder` when a file
// can be made in it, else `user_folder`.
QString choose_program_folder(const QString& home, const QString& exe_folder,
                              const QString& user_folder);

// Sheets go in folders below a folder of the user's (the program folder, or
// the command line's output folder). A symbolic link planted below it would
// carry a write or a removal elsewhere: these never pass through one, and
// name the link they met. The root itself may be a link: it is the user's.

// The failure of meeting a link at `path`.
Failure link_refused(const QString& path);

// Fails at the first symbolic link (or junction) met walking from `root`
// down to `path`, `path` itself included; a part that does not exist ends
// the walk. A `path` that is not below `root` is refused as well.
Status refuse_links_below(const QString& root, const QString& path);

// Creates `path` below `root` one folder at a time, so that no step goes
// through a link; an existing part that is a link or not a folder fails.
// A failure names the folder and the system's reason.
Status make_folders_below(const QString& root, const QString& path);

// Creates the folder the user named, with every missing level above it
// (links on its way are the user's); a failure names the system's reason.
Status make_folder_path(const QString& path);

}  // namespace quayline
