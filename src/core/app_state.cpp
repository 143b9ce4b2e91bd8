/*
 * Keeps the program-wide state consistent and tells the listeners of each change. The
 * configuration lives in a working image beside two copies, one for the file and one for the base;
 * comparing the image with a copy tells whether there are unsaved changes. The AppState methods
 * run after the transfer itself: they bring size, copies, path and terminal name into line first
 * and notify last, so that a listener sees the finished state. Subscriptions hold the listener
 * list weakly and may outlive it.
 */
#include "core/app_state.h"

namespace quayline {

void start_up(AppState& state) {
    state.link_settings = LinkSettings{};
    state.link_kind = LinkKind::Serial;
    state.cfg_loaded = false;
    state.show_keyboard_notice = true;
}

StateSubscription::~StateSubscription() { end(); }

StateSubscription::StateSubscription(StateSubscription&& other) noexcept
    : entries_(std::move(other.entries_)), id_(other.id_) {
    other.entries_.reset();
}

StateSubscription& StateSubscription::operator=(StateSubscription&& other) noexcept {
    if (this != &other) {
        // The old listener must go before id_ is overwritten, or nothing could remove it any more.
        // The self-assignment test keeps this call from ending the very subscription being
        // assigned.
        end();
        entries_ = std::move(other.entries_);
        id_ = other.id_;
        other.entries_.reset();
    }
    return *this;
}

void StateSubscription::end() {
    // The state may have gone first.
    if (const auto entries = entries_.lock())
        std::erase_if(*entries, [this](const auto& entry) { return entry.first == id_; });
    entries_.reset();
}

StateSubscription StateListeners::subscribe(std::function<void(StateChange)> listener) {
    // Ids count up from 1 and are not reused within a list, so end() removes only its own entry.
    entries_->emplace_back(++last_id_, std::move(listener));
    return StateSubscription(entries_, last_id_);
}

void StateListeners::notify(StateChange change) const {
    // A listener may subscribe or leave while it hears.
    const StateSubscription::Entries heard = *entries_;
    // Runs over the copy because adding or erasing an entry would invalidate the iterators of a
    // loop over the live vector. A listener added during the round first hears the next change.
    for (const auto& entry : heard) entry.second(change);
}

void AppState::loaded_from_file(const QString& path) {
    cfg_file_path = path;
    cfg_loaded = true;
    terminal_name.clear();
    listeners.notify(StateChange::LoadedFromFile);
}

void AppState::loaded_from_base(int cell_count) {
    // Set before the copying below, which takes it as its bound.
    cfg_size = cell_count;
    if (cell_count > 0) {
        copy_image(cfg_image, cfg_base_copy, cfg_size);
        // The file copy follows too, so a configuration just loaded from the base does not count
        // as changed since the file.
        copy_image(cfg_image, cfg_file_copy, cfg_size);
        cfg_file_path.clear();
        cfg_loaded = true;
        terminal_name.clear();
    }
    listeners.notify(StateChange::LoadedFromBase);
}

void AppState::base_exchange_failed() { listeners.notify(StateChange::BaseExchangeFailed); }

void AppState::base_defaults_restored(bool whole_memory) {
    if (whole_memory) cfg_size = cells::kCellCount;
    terminal_name.clear();
    listeners.notify(StateChange::BaseDefaultsRestored);
}

void AppState::saved_to_file(const QString& path) {
    copy_image(cfg_image, cfg_file_copy, cfg_size);
    cfg_file_path = path;
    listeners.notify(StateChange::SavedToFile);
}

void AppState::saved_to_base(int cells_sent) {
    // An empty cell enters the base copy as 0, since value() reads it so; copy_image would keep it
    // empty. Cells from cells_sent on keep what the copy held.
    for (int address = 0; address < cells_sent && address < cells::kCellCount; ++address)
        cfg_base_copy.set(address, cfg_image.value(address));
    listeners.notify(StateChange::SavedToBase);
}

void AppState::edited() { listeners.notify(StateChange::Edited); }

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
