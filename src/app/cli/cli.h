#pragma once

#include <QStringList>

#include "base/printable_text.h"
#include "base/prompt.h"
#include "base/setting_words.h"
#include "core/cfg_file.h"

namespace quayline::cli {

// Exit statuses of quayline-cli.
constexpr int kOk = 0;
constexpr int kFailure = 1;
constexpr int kBadInput = 2;

// Standard output and standard error. Everything the tool prints goes through
// these printers, which escape control characters in paths, arguments and
// names, so that no text given to the tool can drive the terminal.
struct Streams {
    EscapingPrinter out;
    EscapingPrinter err;
};

// The program's messages, written to standard error as "quayline-cli: title:
// text"; questions are answered No (no exchange of the tool asks any).
class StderrPrompt : public Prompt {
public:
    explicit StderrPrompt(EscapingPrinter& err) : err_(err) {}
    void beep() override {}
    PromptAnswer message(const QString& title, const QString& text, PromptIcon,
                         PromptButtons buttons) override;
    QString open_file_name(const QString&) override { return {}; }
    QString save_file_name(const QString&) override { return {}; }
    std::optional<QString> input_text(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }

private:
    EscapingPrinter& err_;
};

// One command of the dispatcher: its name, its form and what it does for
// --help, and the code that runs it with the arguments after the name.
struct Command {
    const char* name;
    // How it is called; a long form may take several lines.
    const char* synopsis;
    // What it does, its lines apart; --help puts them in one column.
    const char* summary;
    int (*run)(const QStringList& args, Streams& io);
    // Needs the application object: its event loop to wait on a serial line,
    // or its folder. The other commands do without: setting one up costs more
    // than their work.
    bool needs_application = false;
};

// Text that came from a file or from the base, as it may reach a terminal:
// control characters and what is not ASCII as \xHH, cut after `limit`
// characters with "...", so that no escape sequence or bell reaches the
// screen and one bad line makes no huge output.
QString printable(const QString& text, int limit = 80);
// A text of the terminal catalogue or the cable index, files written on
// Windows with its Western code page (one byte a character, read as
// Latin-1): decoded, so that "CAF\xC9" prints as "CAFÉ" in UTF-8, with
// control characters and bytes the code page leaves undefined escaped and
// the text cut as printable() does.
QString printable_catalogue_text(const QString& text, int limit = 80);
// A version text is shown whole up to the longest the base may send.
constexpr int kVersionShown = 255;

// Reads FILE.cfg, reporting a failure on stderr as one line naming the file
// and the line. Returns kOk, or the exit status to give.
int read_config(const QString& path, CfgFileContents& contents, Streams& io);
// The same, into a program state as a file load leaves it.
int load_config(const QString& path, AppState& state, Streams& io);
// A file read for a save must hold cells: the base is not written with none.
// Returns kOk, or kBadInput after telling so on stderr.
int refuse_no_cells(const QString& path, const CfgFileContents& contents, Streams& io);
// A file whose last line has no line end may have been cut off (a copy that
// ran out of room): it is not written into a base. kOk or kBadInput.
int refuse_cut_file(const QString& path, const CfgFileContents& contents, Streams& io);
// Refuses an output the configuration could not be written to (a folder,
// a link that leads nowhere) before the base is asked for it; kOk or
// kBadInput.
int refuse_output(const QString& path, Streams& io);
// Writes the configuration into OUT.cfg ("-": the standard output) and
// tells its size; kOk or the exit status to give.
int write_config_output(const AppState& state, const QString& path, Streams& io);

int run_info(const QStringList& args, Streams& io);
int run_diff(const QStringList& args, Streams& io);
int run_commands(const QStringList& args, Streams& io);
int run_barcode(const QStringList& args, Streams& io);
int run_sheets(const QStringList& args, Streams& io);
int run_load(const QStringList& args, Streams& io);
int run_save(const QStringList& args, Streams& io);
int run_defaults(const QStringList& args, Streams& io);
int run_version(const QStringList& args, Streams& io);
int run_terminals(const QStringList& args, Streams& io);
int run_cable(const QStringList& args, Streams& io);
int run_preview(const QStringList& args, Streams& io);
int run_reset(const QStringList& args, Streams& io);
int run_deploy(const QStringList& args, Streams& io);
int run_ports(const QStringList& args, Streams& io);

// load, save, defaults, version and reset with --keyboard: over the keyboard
// line of the X server of DISPLAY.
bool is_keyboard_command(const QStringList& args);
int run_keyboard(const QStringList& args, Streams& io);

}  // namespace quayline::cli
