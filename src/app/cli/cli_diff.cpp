// diff: every parameter whose value differs between two configurations.
#include "app/cli/cli.h"
#include "production/config_differences.h"

namespace quayline::cli {

int run_diff(const QStringList& args, Streams& io) {
    if (args.size() != 2) {
        io.err << "quayline-cli: usage: diff A.cfg B.cfg\n";
        return kBadInput;
    }
    AppState a;
    AppState b;
    // Exit status 1 means "they differ": any trouble with the files is 2.
    if (load_config(args[0], a, io) != kOk || load_config(args[1], b, io) != kOk) return kBadInput;
    const QStringList differences = configuration_differences(a, b);
    for (const QString& line : differences) io.out << line << "\n";
    return differences.isEmpty() ? kOk : kFailure;
}

}  // namespace quayline::cli
