// quayline-cli's keyboard-line commands: load, save, defaults, version and
// reset against a base in the keyboard line of the X server of DISPLAY, with
// the program's own transmission code and a small answer window of the
// tool's own that takes the focus for the base's typing.
#include "app/cli/cli.h"
#include "app/cli/cli_options.h"
#include "core/app_state.h"
#include "core/cfg_file.h"
#include "link/keyboard_connection.h"
#include "link/link_flow.h"
#include "link/transfer_progress.h"

namespace quayline::cli {

namespace {

const QLatin1String kKeyboard("--keyboard");

struct KeyboardCommand {
    const char* name;
    LinkOperation op;
    int files;  // file arguments it takes
    const char* usage;
};
constexpr KeyboardCommand kKeyboardCommands[] = {
    {"load", LinkOperation::Load, 1, "load --keyboard OUT.cfg"},
    {"save", LinkOperation::Save, 1, "save --keyboard FILE.cfg"},
    {"defaults", LinkOperation::Defaults, 1, "defaults --keyboard OUT.cfg"},
    {"version", LinkOperation::Version, 0, "version --keyboard"},
    {"reset", LinkOperation::Reset, 0, "reset --keyboard"},
};

// What the base sent becomes the configuration written out.
Status keep_received(AppState& state, const Reception& received) {
    if (!received.outcome) return received.outcome;
    state.cfg_size = keep_base_cells(state, received.cells);
    return {};
}

const KeyboardCommand* find_command(const QString& name) {
    for (const auto& c : kKeyboardCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

// Runs the operation as the program's flow would, telling a failure in the
// link's own words.
int run_operation(LinkOperation op, const QStringList& files, Streams& io) {
    AppState state;
    if (op == LinkOperation::Save) {
        CfgFileContents contents;
        if (const int status = read_config(files[0], contents, io); status != kOk) return status;
        if (const int status = refuse_no_cells(files[0], contents, io); status != kOk)
            return status;
        apply_cfg_contents(state, contents);
    } else if (op == LinkOperation::Load || op == LinkOperation::Defaults) {
        if (const int status = refuse_output(files[0], io); status != kOk) return status;
    }
    state.link_kind = LinkKind::Keyboard;
    StderrPrompt prompt(io.err);
    const auto runner = make_windowless_keyboard_runner();
    KeyboardConnection keyboard(*runner);
    // No gauge on a terminal; the beep when the base has taken a block stays.
    TransferProgress beep_only(prompt, TransferProgress::Direction::Send, {}, QString(), 0);
    Status done;
    switch (op) {
        case LinkOperation::Load:
            done = keep_received(state, keyboard.load(beep_only));
            break;
        case LinkOperation::Save:
            done = keyboard.save(state.cfg_image, state.cfg_size, beep_only).outcome;
            break;
        case LinkOperation::Defaults:
            done = keyboard.start_defaults();
            if (done) done = keep_received(state, keyboard.reload_defaults(beep_only));
            break;
        case LinkOperation::Version:
            if (Result<QString> text = keyboard.version(beep_only); text)
                state.base_version_text = std::move(text).value();
            else
                done = text.failure();
            break;
        case LinkOperation::Reset:
            done = keyboard.reset();
            break;
    }
    if (!done) {
        tell_link_failure(prompt, keyboard, op, done.failure());
        return kFailure;
    }
    tell_link_success(prompt, keyboard, op);
    switch (op) {
        case LinkOperation::Load:
        case LinkOperation::Defaults:
            return write_config_output(state, files[0], io);
        case LinkOperation::Save:
            io.out << "saved " << cells::kCellCount << " cells\n";
            break;
        case LinkOperation::Version:
            io.out << printable(state.base_version_text, kVersionShown) << "\n";
            break;
        case LinkOperation::Reset:
            io.out << "reset\n";
            break;
    }
    return kOk;
}

}  // namespace

bool is_keyboard_command(const QStringList& args) {
    return !args.isEmpty() && find_command(args[0]) && args.contains(kKeyboard);
}

int run_keyboard(const QStringList& args, Streams& io) {
    const KeyboardCommand* command = find_command(args.value(0));
    const ParsedArgs p(args.mid(1), {{"--keyboard"}});
    if (p.fault() != ParsedArgs::Fault::None) {
        io.err << "quayline-cli: " << p.fault_option()
               << " is not an option of the keyboard line\n";
        return kBadInput;
    }
    const QStringList& files = p.positional();
    const bool keyboard = p.has("--keyboard");
    if (!command || !keyboard || files.size() != command->files) {
        io.err << "quayline-cli: usage: " << (command ? command->usage : "COMMAND --keyboard")
               << "\n";
        return kBadInput;
    }
    return run_operation(command->op, files, io);
}

int run_reset(const QStringList& args, Streams& io) {
    return run_keyboard(QStringList{QStringLiteral("reset")} + args, io);
}

}  // namespace quayline::cli
