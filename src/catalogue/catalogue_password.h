#pragma once

#include <QString>

namespace quayline {

// The catalogue's edit-lock password: $QUAYLINE_CATALOGUE_PASSWORD, else the
// "Password" key of the [Catalogue] section of the program's settings file
// at `settings_path`, else the default. A settings file that is no regular
// file, or too large to be one, is not read.
QString catalogue_password(const QString& settings_path);

// Letter case does not count.
bool password_matches(const QString& typed, const QString& password);

}  // namespace quayline
