#include "core/app_state.h"

namespace quayline {

void start_up(AppState& state) {
    state.link_settings = LinkSettings{};
    state.link_via_keyboard = 0;
    state.cfg_loaded = false;
    state.show_keyboard_notice = true;
}

std::optional<LineSettings> LinkSettings::line() const {
    return parse_line_settings(speed, parity, data_bits, stop_bits);
}

void LinkSettings::set_line(const LineSettings& line) {
    speed = QString::number(line.baud);
    parity = QString(QLatin1Char(line.parity));
    data_bits = QString::number(line.data_bits);
    stop_bits = stop_bits_text(line.stop_bits);
}

void copy_image(const ConfigImage& source, ConfigImage& target, int cfg_size) {
    for (int a = 0; a < cfg_size && a < cells::kCellCount; ++a) {
        if (const auto byte = source.cell(a))
            target.set(a, *byte);
        else
            target.clear(a);
    }
}

namespace {
bool differs(const ConfigImage& a, const ConfigImage& b, int cfg_size) {
    for (int i = 0; i < cfg_size && i < cells::kCellCount; ++i)
        if (!a.same_cell(b, i)) return true;
    return false;
}
}  // namespace

bool changed_since_file(const AppState& s) {
    return differs(s.cfg_image, s.cfg_file_copy, s.cfg_size);
}

bool changed_since_base(const AppState& s) {
    if (s.link_settings.port == 0) return false;
    return differs(s.cfg_image, s.cfg_base_copy, s.cfg_size);
}

}  // namespace quayline
