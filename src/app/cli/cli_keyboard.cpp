// quayline-cli's keyboard-line commands: load, save, defaults, version and
// reset against a base in the X server's keyboard line, with the program's
// own transmission code and a small answer window of the tool's own.
#include "app/cli/cli.h"
#include "core/app_state.h"
#include "core/cfg_file.h"
#include "link/keyboard_exchange.h"
#ifdef QUAYLINE_HAVE_X11
#include "link/x11_keyboard_session.h"
#endif

namespace quayline::cli {

int run_keyboard_command(KbdOperation op, const QStringList& files, Prompt& prompt, Streams& io) {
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
            io.out << "saved 256 cells\n";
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
    Q_UNUSED(prompt);
    io.err << "quayline-cli: this build has no keyboard link (it was built without X11)\n";
    return kFailure;
#endif
}

}  // namespace quayline::cli
