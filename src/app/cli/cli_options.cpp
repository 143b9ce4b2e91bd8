/*
 * Sorts a command's arguments in one pass in the constructor, against the option table the caller
 * hands in; the accessors then only search what that pass stored. Names are compared whole and
 * with letter case, so "--port=5" does not match "--port" and counts as unknown.
 */
#include "app/cli/cli_options.h"

#include <algorithm>

namespace quayline::cli {

ParsedArgs::ParsedArgs(const QStringList& args, std::initializer_list<CommandOption> options) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto known =
            std::find_if(options.begin(), options.end(),
                         [&a](const CommandOption& o) { return a == QLatin1String(o.name); });
        if (known == options.end()) {
            if (a.startsWith(QLatin1String("--"))) {
                fault_ = Fault::UnknownOption;
                fault_option_ = a;
                // What was taken before the fault stays readable, so a caller has to check fault()
                // first.
                return;
            }
            positional_ << a;
            continue;
        }
        if (!known->takes_value) {
            given_.emplace_back(a, QString());
            continue;
        }
        if (i + 1 == args.size()) {
            fault_ = Fault::MissingValue;
            fault_option_ = a;
            return;
        }
        // Stepping i past the value keeps it from being read as an option: "--out --pdf" stores
        // "--pdf" as the value of --out.
        given_.emplace_back(a, args[++i]);
    }
}

bool ParsedArgs::has(const char* flag) const {
    return std::any_of(given_.begin(), given_.end(),
                       [flag](const auto& g) { return g.first == QLatin1String(flag); });
}

QStringList ParsedArgs::values(const char* option) const {
    QStringList out;
    for (const auto& g : given_)
        if (g.first == QLatin1String(option)) out << g.second;
    return out;
}

QString ParsedArgs::value(const char* option, const QString& otherwise) const {
    const QStringList all = values(option);
    return all.isEmpty() ? otherwise : all.last();
}

}  // namespace quayline::cli
