#include <QFileInfo>

#include "app/cli/cli.h"

namespace quayline::cli {

int read_config(const QString& path, CfgFileContents& contents, Streams& io) {
    if (!QFileInfo::exists(path)) {
        io.err << "quayline-cli: " << path << ": the file doesn't exist\n";
        return kBadInput;
    }
    const CfgParseResult parsed = read_cfg_file(path);
    if (!parsed.ok) {
        io.err << "quayline-cli: " << path;
        if (parsed.error_line > 0) io.err << ":" << parsed.error_line;
        io.err << ": " << parsed.error << "\n";
        // A file that could not be read at all is not bad input.
        return parsed.error_line > 0 ? kBadInput : kFailure;
    }
    contents = parsed.contents;
    return kOk;
}

int load_config(const QString& path, AppState& state, Streams& io) {
    CfgFileContents contents;
    if (const int status = read_config(path, contents, io); status != kOk) return status;
    apply_cfg_contents(state, contents);
    return kOk;
}

}  // namespace quayline::cli
