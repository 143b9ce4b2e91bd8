#include <QDate>
#include <QDir>

#include "app/cli/cli.h"
#include "core/app_state.h"
#include "core/cfg_file.h"
#include "sheets/barcode_data.h"
#include "sheets/barcode_picture.h"
#include "sheets/command_list.h"
#include "sheets/html_sheet.h"

namespace quayline::cli {

namespace {

// The command list of a sheet, as the header dialog's OK leaves it.
QStringList sheet_commands(const AppState& state, bool just_modify) {
    QStringList list = build_command_list(state.cfg_image, state.cfg_size);
    apply_sheet_options(list, just_modify, rs485_print_options(state.cfg_image));
    return list;
}

// Takes "--name value" pairs and flags out of `args`; false on an unknown
// option or a missing value.
struct SheetArgs {
    QString cfg;
    QString out;
    QString customer;
    QString name;
    bool just_modify = false;
};
bool parse_sheet_args(const QStringList& args, bool wants_out, SheetArgs& a) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& s = args[i];
        if (s == QLatin1String("--modify-only")) {
            a.just_modify = true;
        } else if (wants_out && (s == QLatin1String("--out") || s == QLatin1String("--customer") ||
                                 s == QLatin1String("--name"))) {
            if (i + 1 >= args.size()) return false;
            QString& target = s == QLatin1String("--out")        ? a.out
                              : s == QLatin1String("--customer") ? a.customer
                                                                 : a.name;
            target = args[++i];
        } else if (!s.startsWith(QLatin1String("--")) && a.cfg.isEmpty()) {
            a.cfg = s;
        } else {
            return false;
        }
    }
    return !a.cfg.isEmpty() && (!wants_out || !a.out.isEmpty());
}

}  // namespace

int run_commands(const QStringList& args, Streams& io) {
    SheetArgs a;
    if (!parse_sheet_args(args, false, a)) {
        io.err << "quayline-cli: usage: commands FILE.cfg [--modify-only]\n";
        return kBadInput;
    }
    AppState state;
    if (const int status = load_config(a.cfg, state, io); status != kOk) return status;
    for (const QString& c : sheet_commands(state, a.just_modify)) io.out << c << "\n";
    return kOk;
}

int run_barcode(const QStringList& args, Streams& io) {
    if (args.size() != 2) {
        io.err << "quayline-cli: usage: barcode TEXT OUT.bmp\n";
        return kBadInput;
    }
    const Result<QByteArray> drawn =
        render_code128(args[0], kProgrammingModuleWidth, kProgrammingBarHeight, args[1]);
    if (drawn) return kOk;
    io.err << "quayline-cli: " << args[1] << ": nothing written: " << drawn.reason() << "\n";
    return drawn.failure().is(Failure::Kind::BadInput) ? kBadInput : kFailure;
}

int run_sheets(const QStringList& args, Streams& io) {
    SheetArgs a;
    if (!parse_sheet_args(args, true, a)) {
        io.err << "quayline-cli: usage: sheets FILE.cfg --out DIR [--customer C] [--name N] "
                  "[--modify-only]\n";
        return kBadInput;
    }
    AppState state;
    if (const int status = load_config(a.cfg, state, io); status != kOk) return status;
    if (!QDir().mkpath(a.out)) {
        io.err << "quayline-cli: " << a.out << ": the folder could not be created\n";
        return kFailure;
    }

    const QStringList commands = sheet_commands(state, a.just_modify);
    const SheetHeader header{a.customer, a.name, sheet_date_text(QDate::currentDate())};
    for (const ComposedPage& composed : compose_sheet_pages(commands)) {
        SheetPage page = sheet_page(header, composed);
        for (const PagePosition& p : composed.positions) {
            const CommandBarcode c = command_barcode(commands[p.command]);
            if (!c.barcode) {
                io.err << "quayline-cli: " << commands[p.command] << ": " << c.barcode.reason()
                       << "\n";
                return kFailure;
            }
            // Nothing to draw leaves the position blank.
            const Result<QByteArray> picture =
                code128_bitmap(*c.barcode, kProgrammingModuleWidth, kProgrammingBarHeight);
            if (picture) page.positions[static_cast<std::size_t>(p.position)].picture = *picture;
        }
        const Result<QString> folder = prepare_sheet_folder(a.out, page);
        Status written = folder ? write_sheet_files(*folder, page) : Status(folder.failure());
        if (!written) {
            io.err << "quayline-cli: " << written.failure().path << ": " << written.reason()
                   << "\n";
            return kFailure;
        }
        io.out << QDir(*folder).filePath(sheet_html_name(page.page_number)) << "\n";
    }
    return kOk;
}

}  // namespace quayline::cli
