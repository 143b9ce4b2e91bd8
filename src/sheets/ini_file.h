#pragma once

#include <QString>

#include "core/result.h"

namespace quayline {

// The small settings files of sections and "key = value" lines the sheet
// writer keeps ("ExplorerPath.ini"). Sections and keys are found without
// regard to case, anywhere in a line.

// The value of `key` in `section`, or `default_value` when the file, the
// section or the key is missing.
QString read_ini_value(const QString& file_name, const QString& section, const QString& key,
                       const QString& default_value);

// Sets `key` in `section`, adding either when missing. The new file is built
// as "Pivot.ini" beside the old one and then takes its name, so a failure
// leaves the old file whole, and says why it failed.
Status write_ini_value(const QString& file_name, const QString& section, const QString& key,
                       const QString& value);

}  // namespace quayline
