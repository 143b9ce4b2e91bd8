// quayline-cli: the configuration core for scripts and production lines.
#include <QCoreApplication>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef QUAYLINE_CLI_PDF
#include <QGuiApplication>
#endif

#include "app/cli/cli.h"
#include "app/cli/command_arguments.h"
#include "app/cli/standard_output.h"
#include "platform/file_replace.h"

namespace {

using quayline::cli::Command;

// Every command of the tool; each group of commands lives in its own file.
const std::array kCommands = {
    Command{"info", "info FILE.cfg",
            "show the size, link settings and every\n"
            "parameter that differs from its default, then\n"
            "the RS232 output, interface and data format\n"
            "settings in words",
            &quayline::cli::run_info},
    Command{"diff", "diff A.cfg B.cfg",
            "show every parameter whose value differs,\n"
            "with its address and both values; exit status\n"
            "0 same, 1 different, 2 bad input",
            &quayline::cli::run_diff},
    Command{"commands", "commands FILE.cfg [--modify-only] [--data | --words]",
            "print the programming commands of the sheet,\n"
            "one a line (--data: the barcode data of each\n"
            "instead; --words: each caption with its number\n"
            "and value as the PDF shows it)",
            &quayline::cli::run_commands},
    Command{"barcode", "barcode TEXT OUT.bmp", "draw TEXT as a Code 128 programming barcode",
            &quayline::cli::run_barcode},
    Command{"sheets", "sheets FILE.cfg --out DIR [--customer C] [--name N] [--modify-only]",
            "write every page of the sheet as HTML under\n"
            "DIR and print the pages' paths",
            &quayline::cli::run_sheets},
    Command{"sheets",
            "sheets FILE.cfg --pdf OUT.pdf [--customer C] [--name N] [--modify-only]\n"
            "       [--paper a4|letter]",
            "write every page of the sheet into one PDF\n"
            "with vector barcodes, numbered in scan order,\n"
            "each caption with its value",
            &quayline::cli::run_sheets},
    Command{"preview", "preview FILE.cfg --mask N [--text T]",
            "show what each function of mask N (1..5)\n"
            "does to T: number, caption, operands and the\n"
            "text after it (default T: the mask's length\n"
            "of ABC...Z0123456789)",
            &quayline::cli::run_preview},
    Command{"load", "load --port DEVICE OUT.cfg", "read the base's configuration into a file",
            &quayline::cli::run_load, true},
    Command{"save", "save --port DEVICE [--verify] FILE.cfg",
            "write a file's configuration into the base\n"
            "(--verify: read it back and compare)",
            &quayline::cli::run_save, true},
    Command{"deploy",
            "deploy FILE.cfg --port DEV [--port DEV ...] [--log LOG.csv] [--settings ...]",
            "write a configuration into every base at\n"
            "once, read each back and compare; one line per\n"
            "base; --log appends a CSV line per base",
            &quayline::cli::run_deploy, true},
    Command{"ports", "ports",
            "the system's serial ports and the COMn\n"
            "each is in Quayline",
            &quayline::cli::run_ports, true},
    Command{"defaults", "defaults --port DEVICE OUT.cfg",
            "return the base to its defaults and write\n"
            "what it then holds",
            &quayline::cli::run_defaults, true},
    Command{"version", "version --port DEVICE", "print the base's firmware version",
            &quayline::cli::run_version, true},
    Command{"reset", "reset --keyboard", "reset the base (the keyboard line has it)",
            &quayline::cli::run_reset, true},
    Command{"terminals", "terminals [TEXT]",
            "the catalogue's terminals whose entry\n"
            "contains TEXT: name, configuration number,\n"
            "cable, base, notes",
            &quayline::cli::run_terminals, true},
    Command{"cable", "cable NAME", "the pin table and wires of a cable (V-05)",
            &quayline::cli::run_cable, true},
};

// The column every command's summary starts at in --help; a synopsis that
// reaches it stands on its own line.
constexpr int kSummaryColumn = 34;

void print_help(quayline::EscapingPrinter& out) {
    out << "Usage: quayline-cli COMMAND [ARGS]\n\nCommands:\n";
    const QString indent(kSummaryColumn, QLatin1Char(' '));
    for (const auto& c : kCommands) {
        QStringList lines;
        for (const QString& form : QString::fromUtf8(c.synopsis).split(QLatin1Char('\n')))
            lines << QStringLiteral("  ") + form;
        const QStringList summary = QString::fromUtf8(c.summary).split(QLatin1Char('\n'));
        for (int i = 0; i < summary.size(); ++i) {
            if (i == 0 && lines.last().size() < kSummaryColumn - 1)
                lines.last() = lines.last().leftJustified(kSummaryColumn) + summary[i];
            else
                lines << indent + summary[i];
        }
        for (const QString& line : lines) out << line << "\n";
    }
    out << "\nload, save, defaults and version also take --settings 9600,N,8,2 (the default)\n"
           "and --trace (every byte sent and received, with the time in ms, on stderr);\n"
           "deploy takes --settings.\n"
           "With --keyboard in place of --port DEVICE, load, save, defaults, version and\n"
           "reset go through the keyboard line of the X server of DISPLAY.\n"
           "A port is a serial device, or rfc2217://HOST:PORT on a serial device server.\n";
    out << "\nExit status: 0 success, 1 failure, 2 bad input.\n";
}

// Qt's own notes (a file or a device it could not use) may quote a path or an
// argument: they go through the tool's printer for standard error too.
quayline::EscapingPrinter* qt_messages_printer = nullptr;

void print_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // deploy tells a base whose worker the system would not start on that
    // base's own line.
    if (text.startsWith(QLatin1String("QThread::start: Thread creation error"))) return;
#ifdef QUAYLINE_CLI_PDF
    // The PDF companion draws text, which needs the GUI module, but never
    // shows a window. The platform's notes about the desktop session are not
    // the tool's output: what goes wrong is reported by the commands.
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
#endif
    // A note is one line: a path it quotes cannot break it.
    const QString line = qFormatLogMessage(type, context, text);
    if (qt_messages_printer) {
        *qt_messages_printer << line << '\n';
        qt_messages_printer->flush();
        return;
    }
    // Before the tool's streams are set up, or after they are gone.
    QTextStream err(stderr);
    quayline::EscapingPrinter(err) << line << '\n';
}

// Points Qt's notes at the tool's standard error for as long as it lives.
struct QtMessagesTo {
    explicit QtMessagesTo(quayline::EscapingPrinter& err) { qt_messages_printer = &err; }
    ~QtMessagesTo() { qt_messages_printer = nullptr; }
    QtMessagesTo(const QtMessagesTo&) = delete;
    QtMessagesTo& operator=(const QtMessagesTo&) = delete;
};

// What every command ends with: output that did not reach standard output
// fails the run, whatever the command made of it.
int finish(int status, QTextStream& out, quayline::cli::StandardOutput& device,
           quayline::EscapingPrinter& err) {
    out.flush();
    if (device.write_failure().isEmpty()) return status;
    err << "quayline-cli: standard output: " << device.write_failure() << "\n";
    return status == quayline::cli::kOk ? quayline::cli::kFailure : status;
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef __GLIBC__
    // deploy's threads share one heap: each thread's own would reserve
    // 64 MiB of address space, which a memory limit runs out of long before
    // the memory itself.
    mallopt(M_ARENA_MAX, 1);
#endif
    quayline::cli::keep_standard_descriptors();
    quayline::report_file_size_limit_as_write_failure();
    qInstallMessageHandler(print_qt_message);
#ifdef QUAYLINE_CLI_PDF
    // Text is drawn without a window: no display needed. Windows always has
    // its desktop, and its own platform the system's fonts, which the
    // offscreen one does not find there.
#ifndef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QGuiApplication app(argc, argv);
#endif
    quayline::cli::StandardOutput standard_output;
    QTextStream out(&standard_output);
    QTextStream err(stderr);
    quayline::cli::Streams io{quayline::EscapingPrinter(out), quayline::EscapingPrinter(err)};
    const QtMessagesTo qt_messages(io.err);
    const quayline::cli::CommandArguments arguments = quayline::cli::command_arguments(argc, argv);
    if (!arguments.unreadable.isEmpty()) {
        io.err << "quayline-cli: " << quayline::printable_excerpt(arguments.unreadable, 200)
               << ": not UTF-8; name files, ports and texts in UTF-8\n";
        return quayline::cli::kBadInput;
    }
    const QStringList& args = arguments.texts;
    if (args.isEmpty() || args[0] == QStringLiteral("--help") || args[0] == QStringLiteral("-h")) {
        print_help(io.out);
        return finish(args.isEmpty() ? quayline::cli::kBadInput : quayline::cli::kOk, out,
                      standard_output, io.err);
    }
    for (const auto& c : kCommands) {
        if (args[0] != QLatin1String(c.name)) continue;
#ifndef QUAYLINE_CLI_PDF
        // "--pdf" hands the command to the PDF helper, found from this
        // program's folder, which the application object knows.
        std::optional<QCoreApplication> app;
        if (c.needs_application || args.contains(QStringLiteral("--pdf"))) app.emplace(argc, argv);
#endif
        const int status = quayline::cli::is_keyboard_command(args)
                               ? quayline::cli::run_keyboard(args, io)
                               : c.run(args.mid(1), io);
        return finish(status, out, standard_output, io.err);
    }
    io.err << "quayline-cli: unknown command '" << args[0] << "' (try --help)\n";
    return quayline::cli::kBadInput;
}
