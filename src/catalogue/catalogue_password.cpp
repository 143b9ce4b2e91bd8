#include "catalogue/catalogue_password.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace quayline {

namespace {

const QString kDefaultPassword = QStringLiteral("plumb");

QString password_from_settings(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    bool in_section = false;
    for (const QString& raw : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            in_section = line.compare(QLatin1String("[CATALOGUE]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (in_section && eq > 0 &&
            line.left(eq).trimmed().compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

}  // namespace

QString catalogue_password(const QString& program_folder) {
    if (const QString env = qEnvironmentVariable("QUAYLINE_CATALOGUE_PASSWORD"); !env.isEmpty())
        return env;
    if (const QString set =
            password_from_settings(QDir(program_folder).filePath(kSettingsFileName));
        !set.isEmpty())
        return set;
    return kDefaultPassword;
}

bool password_matches(const QString& typed, const QString& password) {
    return !password.isEmpty() && typed.toUpper() == password.toUpper();
}

}  // namespace quayline
