/*
 * Runs loads, saves, defaults and version reads over the link that the state selects, and turns
 * their results into program state and messages. A transfer follows one path: fix the link, build
 * a TransferProgress, call the connection under the wait cursor, then tell success or failure in
 * that link's words. Apart from read_base_cells, which keeps nothing, the transfers of cells
 * record what moved before they test the outcome, so a broken one can leave a partial result in
 * the state. The progress panels are held as bare pointers and must be removed before they are
 * destroyed.
 */
#include "link/link_flow.h"

#include <algorithm>

#include "core/file_commands.h"
#include "link/transfer_progress.h"

namespace quayline {

namespace {

// Runs one step of an exchange under the wait cursor; the cursor goes before
// anything is told.
template <typename Step>
auto while_busy(LinkFlowHost& host, Step&& step) {
    // The guard needs a name: an unnamed one would be destroyed at the end of this statement,
    // before the step runs. As a local it lasts until the result is built.
    const auto busy = host.show_busy();
    return step();
}

const QString kLoading = QStringLiteral("Loading...");

}  // namespace

LinkFlow::LinkFlow(AppState& state, Prompt& prompt, LinkFlowHost& host, BaseConnection& serial,
                   BaseConnection& keyboard, FinishPauses pauses)
    : state_(state),
      prompt_(prompt),
      host_(host),
      serial_(serial),
      keyboard_(keyboard),
      pauses_(pauses) {}

// A panel added twice is kept once, so a single remove_progress takes it out.
void LinkFlow::add_progress(ProgressReporter* panel) {
    if (std::find(panels_.begin(), panels_.end(), panel) == panels_.end()) panels_.push_back(panel);
}

void LinkFlow::remove_progress(ProgressReporter* panel) {
    panels_.erase(std::remove(panels_.begin(), panels_.end(), panel), panels_.end());
}

BaseConnection& LinkFlow::chosen() { return state_.via_keyboard() ? keyboard_ : serial_; }

void tell_link_failure(Prompt& prompt, const BaseConnection& link, LinkOperation operation,
                       const Failure& failure) {
    if (failure.is(Failure::Kind::Cancelled)) return;
    const FailureNotice notice = link.failure_notice(operation);
    prompt.beep();
    prompt.tell(notice.title, failure.reason, notice.icon);
}

void tell_link_success(Prompt& prompt, const BaseConnection& link, LinkOperation operation) {
    const std::optional<SuccessNotice> notice = link.success_notice(operation);
    if (!notice) return;
    prompt.beep();
    prompt.tell(notice->title, notice->text, PromptIcon::Information);
}

// A short reception touches only the low addresses: 40 cells set 0 to 39 and leave the rest as
// they were. Both copies get the same value at each of them.
int keep_base_cells(AppState& state, const std::vector<std::uint8_t>& cells) {
    const int count =
        static_cast<int>(std::min(cells.size(), static_cast<std::size_t>(cells::kCellCount)));
    for (int address = 0; address < count; ++address) {
        const int value = cells[static_cast<std::size_t>(address)];
        state.cfg_image.set(address, value);
        state.cfg_base_copy.set(address, value);
    }
    return count;
}

bool LinkFlow::check_before_exchange() {
    const Status ready = chosen().check();
    if (ready) return true;
    prompt_.beep();
    prompt_.tell(QString(), ready.reason(), PromptIcon::Error);
    return false;
}

bool LinkFlow::load_from_base() {
    // This comes before the reading because the load overwrites the image. Either answer goes on
    // to the load.
    if (changed_since_file(state_)) {
        prompt_.beep();
        if (prompt_.ask_yes_no(QStringLiteral("Load configuration"),
                               QStringLiteral("The actual configuration has changed\r\n"
                                              "Save current configuration to file?")))
            save_as_cfg_file_after_yes(state_, prompt_, kBaseCfgFilter);
    }
    // The link is fixed once, so the messages below come from the link that ran, even if the
    // choice changes meanwhile.
    BaseConnection& link = chosen();
    TransferProgress progress(prompt_, TransferProgress::Direction::Receive, panels_, kLoading,
                              pauses_.load_ms);
    const Reception received = while_busy(host_, [&] { return link.load(progress); });
    // Cells handed over with a failed outcome are kept too: the image may then mix new low
    // addresses with old high ones, and base_exchange_failed follows.
    keep_base_cells(state_, received.cells);
    if (!received.outcome) {
        progress.hide_after_failure();
        state_.base_exchange_failed();
        tell_link_failure(prompt_, link, LinkOperation::Load, received.outcome.failure());
        return false;
    }
    tell_link_success(prompt_, link, LinkOperation::Load);
    state_.loaded_from_base(static_cast<int>(received.cells.size()));
    // An answer without cells is still a success. The caption depends on cfg_size as it stands
    // after loaded_from_base.
    if (state_.cfg_size > 0) host_.set_caption(QStringLiteral("Base Station Configuration"));
    return true;
}

std::optional<std::vector<std::uint8_t>> LinkFlow::read_base_cells() {
    BaseConnection& link = chosen();
    TransferProgress progress(prompt_, TransferProgress::Direction::Receive, panels_, kLoading,
                              pauses_.load_ms);
    Reception received = while_busy(host_, [&] { return link.load(progress); });
    if (!received.outcome) {
        progress.hide_after_failure();
        tell_link_failure(prompt_, link, LinkOperation::Load, received.outcome.failure());
        return std::nullopt;
    }
    // A member of a local is not moved on return by itself; without std::move the whole vector
    // would be copied.
    return std::move(received.cells);
}

// If the link stops after 40 of 100 cells, saved_to_base still gets 40, because the count is
// passed on before the outcome is tested.
bool LinkFlow::save_to_base() {
    BaseConnection& link = chosen();
    TransferProgress progress(prompt_, TransferProgress::Direction::Send, panels_,
                              QStringLiteral("Storing..."), pauses_.save_ms);
    const Transmission sent =
        while_busy(host_, [&] { return link.save(state_.cfg_image, state_.cfg_size, progress); });
    // The base copy takes each cell as it goes out, echoed or not.
    state_.saved_to_base(sent.cells_sent);
    if (sent.outcome) {
        tell_link_success(prompt_, link, LinkOperation::Save);
        return true;
    }
    progress.hide_after_failure();
    tell_link_failure(prompt_, link, LinkOperation::Save, sent.outcome.failure());
    return false;
}

Status LinkFlow::save_if_reachable() {
    if (Status ready = chosen().check(); !ready) return ready;
    save_to_base();
    return {};
}

std::optional<int> LinkFlow::restore_base_defaults(ProgressReporter& panel) {
    BaseConnection& link = chosen();
    // Starting and reading back are two busy steps, so the notice between them appears without the
    // wait cursor. A failed start returns before any cell or exchange state is touched.
    if (const Status started = while_busy(host_, [&] { return link.start_defaults(); }); !started) {
        tell_link_failure(prompt_, link, LinkOperation::Defaults, started.failure());
        return std::nullopt;
    }
    // The serial base restarts while the user reads this; the keyboard base
    // says itself when it is back.
    if (!state_.via_keyboard()) {
        prompt_.beep();
        prompt_.tell(QStringLiteral("Return to Default"),
                     QStringLiteral("Base Station is loading its Default settings\r\r"
                                    "Please wait until it restarts before continue"),
                     PromptIcon::Information);
    }

    // Only the caller's panel shows this transfer; the panels registered with add_progress are not
    // used.
    TransferProgress progress(prompt_, TransferProgress::Direction::Receive, {&panel}, kLoading,
                              pauses_.defaults_ms);
    const Reception received = while_busy(host_, [&] { return link.reload_defaults(progress); });
    keep_base_cells(state_, received.cells);
    if (!received.outcome) {
        progress.hide_after_failure();
        state_.base_exchange_failed();
        tell_link_failure(prompt_, link, LinkOperation::Defaults, received.outcome.failure());
        return std::nullopt;
    }
    tell_link_success(prompt_, link, LinkOperation::Defaults);
    // A whole memory puts every cell in use; otherwise cfg_size stays.
    state_.base_defaults_restored(received.whole_memory);
    return static_cast<int>(received.cells.size());
}

bool LinkFlow::read_base_version() {
    // Cleared first, so a failed reading leaves an empty text and not the previous answer.
    state_.base_version_text.clear();
    BaseConnection& link = chosen();
    // No panel: the end of the answer only beeps.
    TransferProgress answer(prompt_, TransferProgress::Direction::Receive, {}, QString(), 0);
    Result<QString> text = while_busy(host_, [&] { return link.version(answer); });
    if (!text) {
        tell_link_failure(prompt_, link, LinkOperation::Version, text.failure());
        return false;
    }
    state_.base_version_text = std::move(text).value();
    return true;
}

void LinkFlow::reset_base_by_keyboard() {
    state_.base_version_text.clear();
    // This goes to the keyboard link directly, whatever link is chosen, and a success is not told.
    if (const Status reset = keyboard_.reset(); !reset)
        tell_link_failure(prompt_, keyboard_, LinkOperation::Reset, reset.failure());
}

}  // namespace quayline
