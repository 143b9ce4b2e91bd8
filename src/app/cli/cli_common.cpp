#include <QFileInfo>

#include "app/cli/cli.h"
#include "base/printable_text.h"
#include "core/whole_file.h"

namespace quayline::cli {

QString printable(const QString& text, int limit) {
    // Texts of files and of the base are read one byte a character.
    return printable_excerpt(text.toLatin1(), limit);
}

namespace {

QString escape(char16_t c) {
    return QString::asprintf(c < 0x100 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
}

}  // namespace

QString printable_catalogue_text(const QString& text, int limit) {
    QString out;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const QString shown =
            c < 0x20 || c == '\\' || is_terminal_control(c) ? escape(c) : QString(QChar(c));
        // As printable(): the limit counts what is shown, never cutting an escape.
        if (out.size() + shown.size() > limit) return out + QStringLiteral("...");
        out += shown;
    }
    return out;
}

PromptAnswer StderrPrompt::message(const QString& title, const QString& text, PromptIcon,
                                   PromptButtons buttons) {
    // The program's messages break lines as the dialogs do; the printer
    // escapes any other control character a quoted file or base text holds.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    err_ << "quayline-cli: " << (title.isEmpty() ? QString() : title + QStringLiteral(": "));
    err_.lines(shown) << "\n";
    err_.flush();
    return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Ok;
}

int read_config(const QString& path, CfgFileContents& contents, Streams& io) {
    if (!QFileInfo::exists(path)) {
        io.err << "quayline-cli: " << path << ": the file doesn't exist\n";
        return kBadInput;
    }
    const auto parsed = read_cfg_file(path);
    if (!parsed.ok()) {
        const Failure& f = parsed.failure();
        io.err << "quayline-cli: " << path;
        if (f.line > 0) io.err << ":" << f.line;
        io.err << ": " << f.reason << "\n";
        // A file that could not be read at all is not bad input.
        return f.is(Failure::Kind::BadInput) ? kBadInput : kFailure;
    }
    contents = *parsed;
    return kOk;
}

int refuse_no_cells(const QString& path, const CfgFileContents& contents, Streams& io) {
    if (!contents.cells.empty()) return kOk;
    io.err << "quayline-cli: " << path << ": the file holds no cells\n";
    return kBadInput;
}

int refuse_cut_file(const QString& path, const CfgFileContents& contents, Streams& io) {
    if (contents.last_line_ended) return kOk;
    io.err << "quayline-cli: " << path
           << ": the last line has no line end; the file may be cut off\n";
    return kBadInput;
}

int refuse_output(const QString& path, Streams& io) {
    const Status usable = check_output_file(path);
    if (usable) return kOk;
    io.err << "quayline-cli: " << path << ": " << usable.reason() << "\n";
    return kBadInput;
}

int write_config_output(const AppState& state, const QString& path, Streams& io) {
    if (const Status written = write_cfg_file(state, path); !written) {
        io.err << "quayline-cli: " << path << ": " << written.reason() << "\n";
        return written.failure().is(Failure::Kind::BadInput) ? kBadInput : kFailure;
    }
    // The file itself may be what the standard output carries.
    (path == kStandardOutputName ? io.err : io.out) << "cfg_size " << state.cfg_size << "\n";
    return kOk;
}

int load_config(const QString& path, AppState& state, Streams& io) {
    CfgFileContents contents;
    if (const int status = read_config(path, contents, io); status != kOk) return status;
    apply_cfg_contents(state, contents);
    return kOk;
}

}  // namespace quayline::cli
