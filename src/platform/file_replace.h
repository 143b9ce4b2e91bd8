#pragma once

#include <QString>

namespace quayline {

// Renames `from` over `to` in one step: `to` is either the old file or the
// new one, never missing, on every system. Paths may hold any character the
// file system takes, outside the ANSI code page too. False when it failed;
// both files are then as they were.
bool replace_file(const QString& from, const QString& to);

}  // namespace quayline
