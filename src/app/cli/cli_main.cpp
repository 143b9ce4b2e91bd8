// quayline-cli: the configuration core for scripts and production lines.
#include <QCoreApplication>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <optional>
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
    Command{"info",
            "info FILE.cfg           show the size, link settings and every parameter "
            "that differs from its default,\n"
            "                          then the RS232 output, interface and data format "
            "settings in words",
            &quayline::cli::run_info},
    Command{"diff",
            "diff A.cfg B.cfg        show every parameter whose value differs, with "
            "its address and both values;\n"
            "                          exit status 0 same, 1 different, 2 bad input",
            &quayline::cli::run_diff},
    Command{"commands",
            "commands FILE.cfg [--modify-only] [--data | --words]\n"
            "                          print the programming commands of the sheet, "
            "one a line\n"
            "                          (--data: the barcode data of each instead;\n"
            "                          --words: each caption with its number and value "
            "as the PDF shows it)",
            &quayline::cli::run_commands},
    Command{"barcode", "barcode TEXT OUT.bmp    draw TEXT as a Code 128 programming barcode",
            &quayline::cli::run_barcode},
    Command{"sheets",
            "sheets FILE.cfg --out DIR [--customer C] [--name N] [--modify-only]\n"
            "                          write every page of the sheet as HTML under DIR "
            "and print the pages' paths\n"
            "  sheets FILE.cfg --pdf OUT.pdf [--customer C] [--name N] [--modify-only]\n"
            "         [--paper a4|letter]\n"
            "                          write every page of the sheet into one PDF with "
            "vector barcodes,\n"
            "                          numbered in scan order, each caption with its value",
            &quayline::cli::run_sheets},
    Command{"preview",
            "preview FILE.cfg --mask N [--text T]\n"
            "                          show what each function of mask N (1..5) "
            "does to T: number,\n"
            "                          caption, operands and the text after it "
            "(default T: the mask's\n"
            "                          length of ABC...Z0123456789)",
            &quayline::cli::run_preview},
    Command{"load", "load --port DEVICE OUT.cfg      read the base's configuration into a file",
            &quayline::cli::run_load, true},
    Command{"save",
            "save --port DEVICE [--verify] FILE.cfg\n"
            "                          write a file's configuration into the base "
            "(--verify: read it back and compare)",
            &quayline::cli::run_save, true},
    Command{"deploy",
            "deploy FILE.cfg --port DEV [--port DEV ...] [--log LOG.csv] [--settings ...]\n"
            "                          write a configuration into every base at once, "
            "read each back and compare;\n"
            "                          one line per base; --log appends a CSV line per base",
            &quayline::cli::run_deploy, true},
    Command{"ports",
            "ports                           the system's serial ports and the COMn each is "
            "in Quayline",
            &quayline::cli::run_ports, true},
    Command{"defaults",
            "defaults --port DEVICE OUT.cfg  return the base to its defaults and "
            "write what it then holds",
            &quayline::cli::run_defaults, true},
    Command{"version", "version --port DEVICE          print the base's firmware version",
            &quayline::cli::run_version, true},
    Command{"reset", "reset --keyboard                reset the base (the keyboard line has it)",
            &quayline::cli::run_reset, true},
    Command{"terminals",
            "terminals [TEXT]                the catalogue's terminals whose entry "
            "contains TEXT:\n"
            "                          name, configuration number, cable, base, notes",
            &quayline::cli::run_terminals, true},
    Command{"cable", "cable NAME                      the pin table and wires of a cable (V-05)",
            &quayline::cli::run_cable, true},
};

void print_help(quayline::EscapingPrinter& out) {
    out << "Usage: quayline-cli COMMAND [ARGS]\n\nCommands:\n";
    for (const auto& c : kCommands) out << "  " << c.usage << "\n";
    out << "\nload, save, defaults and version also take --settings 9600,N,8,2 (the default)\n"
           "and --trace (every byte sent and received, with the time in ms, on stderr);\n"
           "deploy takes --settings.\n"
           "With --keyboard in place of --port DEVICE, load, save, defaults, version and\n"
           "reset go through the keyboard line of the X server of DISPLAY.\n";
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
