#pragma once

#include <QString>

#include "base/result.h"

namespace quayline {

inline const QString kWordListFileName = QStringLiteral("Wordlst.txt");
inline const QString kWordListHeader = QStringLiteral("PC or Terminal model,Num.,Cables,Notes");

// An entry line for the word processor: the tag between the third comma and
// the "/" is dropped, and the first "POWER SUPPLY REQUIRED" becomes "PWSR".
QString word_list_line(const QString& entry_line);

// Writes the header and every entry of the catalogue at `catalogue_path` to
// `target`, replacing it only once the new file is whole.
Status write_word_list(const QString& catalogue_path, const QString& target);

}  // namespace quayline
