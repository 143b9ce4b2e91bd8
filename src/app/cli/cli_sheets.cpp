/*
 * Turns a configuration file into programming commands and gives them out as text, as barcode data
 * or as a sheet in HTML or PDF; a single text can also be drawn as a barcode bitmap. run_commands
 * and run_sheets share take_sheet_args and sheet_commands, so the same file and the same
 * --modify-only give both the same list. Messages go to io.err, and the returned number tells bad
 * input from other failures. Without QUAYLINE_CLI_PDF, a PDF request is passed to a companion
 * program once the configuration has loaded here.
 */
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "app/cli/cli.h"
#include "app/cli/cli_options.h"
#include "core/app_state.h"
#include "core/cfg_file.h"
#include "core/whole_file.h"
#include "platform/program_folder.h"
#include "sheets/barcode_data.h"
#include "sheets/barcode_picture.h"
#include "sheets/command_list.h"
#include "sheets/command_words.h"
#include "sheets/html_sheet.h"
#ifdef QUAYLINE_CLI_PDF
#include "sheets/pdf_sheet.h"
#else
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <vector>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#endif

namespace quayline::cli {

namespace {

const char* const kCommandsUsage = "usage: commands FILE.cfg [--modify-only] [--data | --words]\n";
const char* const kSheetsUsage =
    "usage: sheets FILE.cfg --out DIR [--customer C] [--name N] [--modify-only]\n"
    "       sheets FILE.cfg --pdf OUT.pdf [--customer C] [--name N] [--modify-only] "
    "[--paper a4|letter]\n";

// The command list of a sheet, as the header dialog's OK leaves it.
QStringList sheet_commands(const AppState& state, bool just_modify) {
    QStringList list = build_command_list(state.cfg_image, state.cfg_size);
    apply_sheet_options(list, just_modify, rs485_print_options(state.cfg_image));
    return list;
}

// Shared by both sheet commands. Each command's option table admits only its own options, so the
// fields of the other keep their defaults: out and pdf stay empty under run_commands, data and
// words stay false under run_sheets.
struct SheetArgs {
    QString cfg;
    QString out;
    QString pdf;
    QString customer;
    QString name;
    QString paper = QStringLiteral("a4");
    bool just_modify = false;
    bool data = false;
    bool words = false;
};

// The sheet commands' arguments; false on an unknown option, a missing
// value, no file or a second one.
bool take_sheet_args(const ParsedArgs& p, SheetArgs& a) {
    if (p.fault() != ParsedArgs::Fault::None || p.positional().size() != 1) return false;
    a.cfg = p.positional().first();
    a.out = p.value("--out");
    a.pdf = p.value("--pdf");
    a.customer = p.value("--customer");
    a.name = p.value("--name");
    // The default goes in as the fallback, so "a4" survives when --paper is absent. The value is
    // not checked here; run_sheets does that.
    a.paper = p.value("--paper", a.paper);
    a.just_modify = p.has("--modify-only");
    a.data = p.has("--data");
    a.words = p.has("--words");
    return true;
}

// The path is put before the reason only when the failure carries one. The result separates bad
// input from the rest, but write_html_pages ignores it and returns kFailure in every case.
int report_failure(const Failure& f, Streams& io) {
    io.err << "quayline-cli: " << (f.path.isEmpty() ? QString() : f.path + QStringLiteral(": "))
           << f.reason << "\n";
    return f.is(Failure::Kind::BadInput) ? kBadInput : kFailure;
}

int write_html_pages(const QString& out_arg, const QStringList& commands, const SheetHeader& header,
                     Streams& io) {
    // A command that gives no picture fails the run before a file is written.
    for (const QString& command : commands) {
        if (const Result<Code128Symbol> symbol = command_symbol(command); !symbol) {
            io.err << "quayline-cli: " << command << ": " << symbol.reason() << "\n";
            return kFailure;
        }
    }
    // Resolved once: every check below runs on the real path, whatever the
    // current folder was.
    const QString out = QDir::cleanPath(QFileInfo(out_arg).absoluteFilePath());
    if (Status made = make_folder_path(out); !made) {
        report_failure(made.failure(), io);
        return kFailure;
    }
    // The result stays in a local until the function returns, so it spans both the page writes and
    // the removal of later pages.
    const auto lock = lock_sheet_folder(out, header.customer);
    if (!lock) {
        report_failure(lock.failure(), io);
        return kFailure;
    }
    // Page by page, each picture drawn in memory and each page put in place whole.
    const std::vector<ComposedPage> pages = compose_sheet_pages(commands);
    for (const ComposedPage& composed : pages) {
        const Result<SheetPage> page = drawn_sheet_page(header, composed, commands);
        // A page that could not be drawn has no value to write, so its failure is carried over
        // into folder and the one check below covers drawing and writing.
        const Result<QString> folder =
            page ? write_sheet_page(out, *page) : Result<QString>(page.failure());
        if (!folder) {
            report_failure(folder.failure(), io);
            return kFailure;
        }
        // Each page is named as soon as it is written, so after a failure the output still lists
        // the pages that were put in place.
        io.out << QDir(*folder).filePath(sheet_html_name(composed.number)) << "\n";
    }
    // Only once the new sheet is whole does the rest of an earlier one go.
    if (Status later =
            remove_later_sheet_pages(out, header.customer, static_cast<int>(pages.size()));
        !later) {
        report_failure(later.failure(), io);
        return kFailure;
    }
    return kOk;
}

#ifndef QUAYLINE_CLI_PDF
// The PDF writer needs Qt's GUI module, whose loading would slow every other
// command of the tool: a sheet as PDF is made by the companion program
// quayline-cli-pdf, which takes the same arguments. Installed, it sits in
// libexec/quayline/ of the same prefix; in the build tree, beside this one.
QString pdf_companion_path() {
    const QDir here(QCoreApplication::applicationDirPath());
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("quayline-cli-pdf.exe");
#else
    const QString name = QStringLiteral("quayline-cli-pdf");
#endif
    const QString installed =
        QDir(here.filePath(QStringLiteral(QUAYLINE_HELPERS_FROM_BIN))).filePath(name);
    const QString beside = here.filePath(name);
    // The copy beside this program is chosen only when it exists and the installed one does not.
    // With neither present the installed path is returned, and the error message then names that
    // place.
    return QFileInfo(installed).isFile() || !QFileInfo(beside).isFile() ? QDir::cleanPath(installed)
                                                                        : beside;
}

int run_pdf_companion(const QStringList& args, Streams& io) {
    const QString companion = pdf_companion_path();
    // On Unix execv replaces this process, and text still held in its buffers would be lost.
    // Flushing first also keeps earlier output ahead of the companion's.
    io.out.flush();
    io.err.flush();
#ifdef Q_OS_UNIX
    std::vector<QByteArray> bytes{QFile::encodeName(companion), QByteArrayLiteral("sheets")};
    // The local encoding is the one command_arguments decodes from on Unix, so the companion reads
    // back the same texts.
    for (const QString& a : args) bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    // These pointers lead into the arrays held by bytes, so bytes must be complete before this
    // loop and stay untouched until execv. The null pointer added after them marks the end of the
    // list.
    for (QByteArray& b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());  // returns only when the companion could not be started
    io.err << "quayline-cli: " << companion << ": " << std::strerror(errno) << "\n";
    return kFailure;
#else
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(companion, QStringList{QStringLiteral("sheets")} + args);
    // -1 waits without a time limit. A companion that never started fails the first test, one that
    // crashed fails the second; only a normal exit has a code worth passing on.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) {
        io.err << "quayline-cli: " << companion << ": " << p.errorString() << "\n";
        return kFailure;
    }
    return p.exitCode();
#endif
}
#endif

}  // namespace

int run_commands(const QStringList& args, Streams& io) {
    SheetArgs a;
    // --data and --words ask for different output, so giving both is refused. With neither, the
    // commands themselves are printed.
    if (!take_sheet_args(ParsedArgs(args, {{"--modify-only"}, {"--data"}, {"--words"}}), a) ||
        (a.data && a.words)) {
        io.err << "quayline-cli: " << kCommandsUsage;
        return kBadInput;
    }
    AppState state;
    if (const int status = load_config(a.cfg, state, io); status != kOk) return status;
    const QStringList commands = sheet_commands(state, a.just_modify);
    if (a.words) {
        // Each caption as the printed pages show it.
        for (const QString& caption :
             numbered_captions(commands, state.cfg_image, state.rs485_mode))
            io.out << caption << "\n";
        return kOk;
    }
    for (const QString& c : commands) {
        if (!a.data) {
            io.out << c << "\n";
            continue;
        }
        // Commands are converted while printing, so a failure here leaves the lines before it on
        // the output, unlike write_html_pages, which tries every command first.
        const CommandBarcode b = command_barcode(c);
        if (!b.barcode) {
            io.err << "quayline-cli: " << c << ": " << b.barcode.reason() << "\n";
            return kFailure;
        }
        io.out << *b.barcode << "\n";
    }
    return kOk;
}

int run_barcode(const QStringList& args, Streams& io) {
    // The arguments are taken by position without ParsedArgs, so a TEXT that starts with "--" is
    // encoded like any other.
    if (args.size() != 2) {
        io.err << "quayline-cli: usage: barcode TEXT OUT.bmp\n";
        return kBadInput;
    }
    const Result<QByteArray> drawn =
        code128_bitmap(args[0], kProgrammingModuleWidth, kProgrammingBarHeight);
    // Nothing is written when drawing failed; that failure becomes the status, so both steps end
    // in the one message below.
    const Status written = drawn ? write_output_file(args[1], *drawn) : Status(drawn.failure());
    if (written) return kOk;
    io.err << "quayline-cli: " << args[1] << ": nothing written: " << written.reason() << "\n";
    return written.failure().is(Failure::Kind::BadInput) ? kBadInput : kFailure;
}

int run_sheets(const QStringList& args, Streams& io) {
    SheetArgs a;
    const bool parsed = take_sheet_args(ParsedArgs(args, {{"--out", true},
                                                          {"--pdf", true},
                                                          {"--customer", true},
                                                          {"--name", true},
                                                          {"--paper", true},
                                                          {"--modify-only"}}),
                                        a);
    // The match is exact, so "A4" is refused. The value is checked even when only --out is given;
    // the default passes.
    const bool known_paper = a.paper == QLatin1String("a4") || a.paper == QLatin1String("letter");
    // At least one target is needed, and both may be given together.
    if (!parsed || (a.out.isEmpty() && a.pdf.isEmpty()) || !known_paper) {
        io.err << "quayline-cli: " << kSheetsUsage;
        return kBadInput;
    }
    AppState state;
    if (const int status = load_config(a.cfg, state, io); status != kOk) return status;

    const QStringList commands = sheet_commands(state, a.just_modify);
    // The date is read once, so every page of the sheet carries the same one even if midnight
    // passes during the run.
    const SheetHeader header{a.customer, a.name, sheet_date_text(QDate::currentDate()),
                             config_file_text(a.cfg, false)};
    if (!a.pdf.isEmpty()) {
#ifdef QUAYLINE_CLI_PDF
        const auto paper = a.paper == QLatin1String("letter") ? QPageSize::Letter : QPageSize::A4;
        const PrintedSheet sheet{
            commands, numbered_captions(commands, state.cfg_image, state.rs485_mode), header};
        if (const Status written = write_pdf_sheet(a.pdf, sheet, paper); !written)
            return report_failure(written.failure(), io);
        // The PDF itself may have gone to the standard output.
        if (a.pdf != kStandardOutputName) io.out << a.pdf << "\n";
#else
        // The arguments are handed on whole, --out included, and this process writes no HTML pages
        // itself once --pdf is given. On Unix the call comes back only when the companion could
        // not be started.
        return run_pdf_companion(args, io);
#endif
    }
    if (!a.out.isEmpty()) return write_html_pages(a.out, commands, header, io);
    return kOk;
}

}  // namespace quayline::cli
