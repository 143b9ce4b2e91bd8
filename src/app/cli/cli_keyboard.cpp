// quayline-cli's keyboard-line commands: load, save, defaults, version and
// reset against a base in the keyboard line of the X server of DISPLAY, with
// the program's own transmission code and a small answer window of the
// tool's own that takes the focus for the base's typing.
#include "app/cli/cli.h"
#include "core/app_state.h"
#include "core/cfg_file.h"
#include "link/keyboard_exchange.h"
#ifdef QUAYLINE_HAVE_X11
#include "link/x11_keyboard_session.h"
#endif

namespace quayline::cli {

namespace {

const QLatin1String kKeyboard("--keyboard");

struct KeyboardCommand {
    const char* name;
    KbdOperation op;
    int files;  // file arguments it takes
    const char* usage;
};
constexpr KeyboardCommand kKeyboardCommands[] = {
    {"load", KbdOperation::Load, 1, "load --keyboard OUT.cfg"},
    {"save", KbdOperation::Save, 1, "save --keyboard FILE.cfg"},
    {"defaults", KbdOperation::Defaults, 1, "defaults --keyboard OUT.cfg"},
    {"version", KbdOperation::Version, 0, "version --keyboard"},
    {"reset", KbdOperation::Reset, 0, "reset --keyboard"},
};

const KeyboardCommand* find_command(const QString& name) {
    for (const auto& c : kKeyboardCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

int run_operation(KbdOperation op, const QStringList& files, Streams& io) {
#ifdef QUAYLINE_HAVE_X11
    AppState state;
    if (op == KbdOperation::Save) {
        if (const int status = load_config(files[0], state, io); status != kOk) return status;
    }
    auto session = X11KeyboardSession::open(QStringLiteral("Quayline keyboard transmission"));
    if (!session) {
        io.err << "quayline-cli: " << session.reason() << "\n";
        return kFailure;
    }
    X11KeyboardSession& x11 = **session;
    StderrPrompt prompt(io.err);
    KeyboardExchange exchange(state, prompt, x11.locks(), x11.answer(), x11);
    if (!exchange.run(op)) return kFailure;
    switch (op) {
        case KbdOperation::Load:
        case KbdOperation::Defaults:
            if (const auto written = write_cfg_file(state, files[0]); !written.ok()) {
                io.err << "quayline-cli: " << files[0] << ": " << written.reason() << "\n";
                return kFailure;
            }
            io.out << "cfg_size " << state.cfg_size << "\n";
            break;
        case KbdOperation::Save:
            io.out << "saved " << kImageCells << " cells\n";
            break;
        case KbdOperation::Version:
            io.out << state.base_version_text << "\n";
            break;
        case KbdOperation::Reset:
            io.out << "reset\n";
            break;
    }
    return kOk;
#else
    Q_UNUSED(op);
    Q_UNUSED(files);
    io.err << "quayline-cli: this build has no keyboard link (it was built without X11)\n";
    return kFailure;
#endif
}

}  // namespace

bool is_keyboard_command(const QStringList& args) {
    return !args.isEmpty() && find_command(args[0]) && args.contains(kKeyboard);
}

int run_keyboard(const QStringList& args, Streams& io) {
    const KeyboardCommand* command = find_command(args.value(0));
    QStringList files;
    bool keyboard = false;
    for (const QString& a : args.mid(1)) {
        if (a == kKeyboard) {
            keyboard = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            io.err << "quayline-cli: " << a << " is not an option of the keyboard line\n";
            return kBadInput;
        } else {
            files << a;
        }
    }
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
