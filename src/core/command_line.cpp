#include "core/command_line.h"

namespace quayline {

CommandLineFlags parse_command_line(const QStringList& arguments) {
    const QString line = arguments.join(QLatin1Char(' ')).toUpper();
    return {line.contains(QStringLiteral("/SUPERVISOR")), line.contains(QStringLiteral("TEST"))};
}

}  // namespace quayline
