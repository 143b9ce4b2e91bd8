#pragma once

#include <QString>

namespace quayline {

// Where the program's data lives (sheet folders, "ExplorerPath.ini", the
// logo): $QUAYLINE_HOME when set, else the executable's folder when it is
// writable, else a per-user data folder. The folder is created if missing.
QString program_folder();

}  // namespace quayline
