/*
 * Sorts the program's arguments into a configuration file to open and two mode flags.
 */
#include "core/command_line.h"

namespace quayline {

CommandLineFlags parse_command_line(const QStringList& arguments) {
    CommandLineFlags flags;
    QStringList words;
    for (const QString& argument : arguments) {
        if (argument.endsWith(QStringLiteral(".cfg"), Qt::CaseInsensitive))
            flags.cfg_file = argument;
        else
            words << argument;
    }
    // The blank between words keeps a flag from arising across two arguments: "TE" and "ST" do not
    // make "TEST".
    const QString line = words.join(QLatin1Char(' ')).toUpper();
    flags.supervisor_mode = line.contains(QStringLiteral("/SUPERVISOR"));
    flags.test_mode = line.contains(QStringLiteral("TEST"));
    return flags;
}

}  // namespace quayline
