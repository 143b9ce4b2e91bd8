#include "app/cli/cli.h"
#include "app/cli/cli_options.h"
#include "core/app_state.h"
#include "core/memory_map.h"
#include "format/edit_functions.h"
#include "format/mask_area.h"

namespace quayline::cli {

namespace {

// The text a sheet check starts from when none is given: as long as the
// mask expects, with characters that show every move.
QByteArray default_sample(int length) {
    static const QByteArray pattern = QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QByteArray out;
    while (out.size() < length) out += pattern;
    return out.left(length);
}

// Between double quotes; \xHH for what is not printable ASCII, for " and \.
QString quoted(const QByteArray& text) {
    QString out = QStringLiteral("\"");
    for (char c : text) {
        const int b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E || c == '"' || c == '\\')
            out += QStringLiteral("\\x") + hex2(b);
        else
            out += QLatin1Char(c);
    }
    return out + QLatin1Char('"');
}

struct PreviewArgs {
    QString cfg;
    int mask = 0;  // 1..5
    std::optional<QString> text;
};

bool parse_preview_args(const QStringList& args, PreviewArgs& a) {
    const ParsedArgs p(args, {{"--mask", true}, {"--text", true}});
    if (p.fault() != ParsedArgs::Fault::None || p.positional().size() != 1) return false;
    a.cfg = p.positional().first();
    if (!p.values("--text").isEmpty()) a.text = p.value("--text");
    // Every --mask given must be a mask's number; the last one counts.
    for (const QString& value : p.values("--mask")) {
        bool number = false;
        a.mask = value.toInt(&number);
        if (!number || a.mask < 1 || a.mask > cells::kMaskCount) return false;
    }
    return a.mask != 0;
}

}  // namespace

int run_preview(const QStringList& args, Streams& io) {
    PreviewArgs a;
    if (!parse_preview_args(args, a)) {
        io.err << "quayline-cli: usage: preview FILE.cfg --mask N [--text T]   (N = 1..5)\n";
        return kBadInput;
    }
    AppState state;
    if (const int status = load_config(a.cfg, state, io); status != kOk) return status;
    if (!mask_area_is_valid(state.cfg_image, state.cfg_size)) {
        io.err << "quayline-cli: " << a.cfg
               << ": the mask area is damaged: it must hold five mask lists, each ended by 254, "
                  "and end with 255 in the last cell\n";
        return kBadInput;
    }
    const int m = a.mask - 1;
    QByteArray text = a.text ? a.text->toLatin1()
                             : default_sample(state.cfg_image.value(cells::mask_length_cell(m)));

    // The walk of the editor's preview: each function on what the ones
    // before it produced, until the mask ends or a function fails.
    int cursor = find_mask_start(state.cfg_image, state.cfg_size, m);
    int number = 0;
    for (;;) {
        const MaskStep step = read_mask_step(state.cfg_image, state.cfg_size, cursor);
        if (step.what == MaskStep::What::End) break;
        cursor = step.next;
        if (step.what == MaskStep::What::Unknown) continue;
        const MaskFunction& f = step.function;
        const EditResult r = apply_mask_function(text, f);
        io.out << ++number << ' ' << function_caption(f.kind) << ' ' << f.origin << ' '
               << f.destination << ' ';
        if (r.outcome == EditOutcome::RangeFailure) {
            io.out << "range failure\n";
            break;
        }
        io.out << quoted(r.text) << '\n';
        text = r.text;
    }
    return kOk;
}

}  // namespace quayline::cli
