#pragma once

#include <QString>

#include "base/result.h"

namespace quayline {

// Every program of the project (the window, quayline-cli and its PDF
// helper) keeps its files in one per-user folder of this name, so they see
// one catalogue, whatever name each runs under.
inline const QString kApplicationName = QStringLiteral("Quayline");

// The shipped data of an installed program: share/quayline of the prefix the
// executable in `exe_folder` was installed into (from bin/, or from the
// helpers' libexec/quayline/). Empty when `exe_folder` is not laid out so:
// a build tree or a portable folder. On Windows the data sits beside the
// programs, installed or not, and the program folder is always per user.
QString installed_data_folder(const QString& exe_folder);

// The per-user data folder (~/.local/share/Quayline on Linux,
// %APPDATA%\Quayline on Windows).
QString per_user_folder();

// Where the program's data lives (catalogue, sheet folders,
// "ExplorerPath.ini", "Quayline.ini"), from the running executable's folder.
// The folder is created if missing.
QString program_folder();

// The choice itself: `home` when not empty; else, for an installed program,
// `user_folder`, since it never writes beside its executable; else (a build
// tree or a portable folder) `exe_folder` when a file can be made in it,
// else `user_folder`.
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
