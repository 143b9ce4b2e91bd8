#pragma once

#include <optional>
#include <vector>

#include "base/progress_reporter.h"
#include "base/prompt.h"
#include "core/app_state.h"
#include "link/base_connection.h"
#include "link/link_flow_host.h"

namespace quayline {

// How long the full gauge stays after a transfer, in milliseconds.
struct FinishPauses {
    int load_ms = 125;
    int save_ms = 500;
    int defaults_ms = 250;
};

// A failed operation told in the link's own words; a cancelled one is not told.
void tell_link_failure(Prompt& prompt, const BaseConnection& link, LinkOperation operation,
                       const Failure& failure);
// The link's word after a successful operation, where it has one.
void tell_link_success(Prompt& prompt, const BaseConnection& link, LinkOperation operation);

// Cells a base sent go into the image and its base copy; nothing lands
// outside the image, whatever a link hands over. How many were kept.
int keep_base_cells(AppState& state, const std::vector<std::uint8_t>& cells);

// The operations on the base as the user runs them, over whichever link is
// chosen: asks what a load needs asked, keeps the program state, shows the
// progress and tells every failure in the link's own words. The connections
// below speak the protocols and never ask or tell.
class LinkFlow {
public:
    LinkFlow(AppState& state, Prompt& prompt, LinkFlowHost& host, BaseConnection& serial,
             BaseConnection& keyboard, FinishPauses pauses = {});

    FinishPauses& pauses() { return pauses_; }

    // Panels that show the progress of loads and saves (the main window's,
    // the communications dialog's while it is open).
    void add_progress(ProgressReporter* panel);
    void remove_progress(ProgressReporter* panel);

    // Proves that the chosen link can be opened, and tells the user why not.
    bool check_before_exchange();

    // Offers to save a changed configuration to a file, reads the base, and
    // makes what it sent the loaded configuration. True when the base
    // answered whole (it may have sent no cells).
    bool load_from_base();
    // Writes cells 0..cfg_size-1 into the base. True when it stored them.
    bool save_to_base();
    // The exit and file-load flows' save: a link that cannot be opened fails
    // untold, its reason saying why (the caller decides whether to tell);
    // otherwise done once save_to_base ran, which tells its own failures.
    Status save_if_reachable();
    // The base returns to its defaults; the cells it sends go into the image
    // and its base copy (cfg_size stays). How many cells it sent, or nothing
    // when it failed.
    std::optional<int> restore_base_defaults(ProgressReporter& panel);
    // Reads the base's memory for a comparison, with the load's progress and
    // messages, and keeps nothing of it: the image and its copies stay as
    // they are. The cells, or nothing when the reading failed.
    std::optional<std::vector<std::uint8_t>> read_base_cells();
    // Fills base_version_text; true when the answer arrived.
    bool read_base_version();
    // The keyboard link's reset; the serial line has none.
    void reset_base_by_keyboard();

private:
    BaseConnection& chosen();

    AppState& state_;
    Prompt& prompt_;
    LinkFlowHost& host_;
    BaseConnection& serial_;
    BaseConnection& keyboard_;
    FinishPauses pauses_;
    std::vector<ProgressReporter*> panels_;
};

}  // namespace quayline
