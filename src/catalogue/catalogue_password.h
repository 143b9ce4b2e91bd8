#pragma once

#include <QString>

namespace quayline {

// The settings file in the program folder; its [CATALOGUE] section's
// "Password" line holds the edit lock's password.
inline const QString kSettingsFileName = QStringLiteral("Quayline.ini");

// The catalogue's edit-lock password: $QUAYLINE_CATALOGUE_PASSWORD, else the
// settings file's line, else the default.
QString catalogue_password(const QString& program_folder);

// Letter case does not count.
bool password_matches(const QString& typed, const QString& password);

}  // namespace quayline
