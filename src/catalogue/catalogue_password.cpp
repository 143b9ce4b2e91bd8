#include "catalogue/catalogue_password.h"

#include <QSettings>

#include "core/bounded_file.h"

namespace quayline {

namespace {
const QString kDefaultPassword = QStringLiteral("plumb");
const QString kPasswordKey = QStringLiteral("Catalogue/Password");
}  // namespace

QString catalogue_password(const QString& settings_path) {
    if (const QString env = qEnvironmentVariable("QUAYLINE_CATALOGUE_PASSWORD"); !env.isEmpty())
        return env;
    // QSettings reads the whole file, whatever it is: a device or a huge file
    // is not looked into, as if it held no password.
    if (!check_file_to_read(settings_path, file_limits::kSettings)) return kDefaultPassword;
    const QString set =
        QSettings(settings_path, QSettings::IniFormat).value(kPasswordKey).toString().trimmed();
    return set.isEmpty() ? kDefaultPassword : set;
}

bool password_matches(const QString& typed, const QString& password) {
    return !password.isEmpty() && typed.toUpper() == password.toUpper();
}

}  // namespace quayline
