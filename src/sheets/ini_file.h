#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "base/result.h"

namespace quayline {

// The small settings files of sections and "key = value" lines the sheet
// writer keeps ("ExplorerPath.ini"). Sections and keys are found without
// regard to case, anywhere in a line.

// A file's bytes as its lines, without their ends (CR LF, LF or CR); the end
// of the last line opens no empty one.
QStringList ini_lines(const QByteArray& bytes);
// The lines as a file: each ended by CR LF.
QByteArray ini_bytes(const QStringList& lines);

// The value of `key` in `section` of those lines, or `default_value`.
QString ini_value(const QStringList& lines, const QString& section, const QString& key,
                  const QString& default_value);
// The lines of an existing file with `key` set in `section`, either added
// when missing (a new section after an empty line at the end).
QStringList with_ini_value(const QStringList& lines, const QString& section, const QString& key,
                           const QString& value);

// The value of `key` in `section`, or `default_value` when the file, the
// section or the key is missing, or the file is refused (no regular file,
// too large to be a settings file).
QString read_ini_value(const QString& file_name, const QString& section, const QString& key,
                       const QString& default_value);

// Sets `key` in `section`, adding either when missing. The new file is built
// as "Pivot.ini" beside the old one and then takes its name, so a failure
// leaves the old file whole, and says why it failed; an old file that is
// refused as read_ini_value refuses it is left alone, and the failure names it.
Status write_ini_value(const QString& file_name, const QString& section, const QString& key,
                       const QString& value);

}  // namespace quayline
