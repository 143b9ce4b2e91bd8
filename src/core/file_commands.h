#pragma once

#include <QString>
#include <functional>

#include "core/app_state.h"
#include "platform/prompt.h"

namespace quayline {

enum class BaseSendResult { Done, PortFailed };

// What the file and exit flows need from parts of the program built around
// them. An empty hook means the program has no such part: the flow skips it.
struct FlowHooks {
    // Sends cfg_image to the base; PortFailed when the port could not be opened.
    std::function<BaseSendResult()> save_to_base;
    // Offers to remove the sheet folders written during this run.
    std::function<void()> offer_sheet_removal;
    std::function<void(const QString&)> set_caption;
};

inline const QString kCfgFilter = QStringLiteral("Configuration file (*.cfg)|*.cfg");
inline const QString kBaseCfgFilter =
    QStringLiteral("Base Station configuration file (*.cfg)|*.cfg");

enum class FileSaveOutcome { Cancelled, Declined, Written, Failed };

// The save dialog, the overwrite question and the write; a failed write is
// reported. cfg_file_copy is left to the caller.
FileSaveOutcome save_as_cfg_file(const AppState& state, Prompt& prompt, const QString& filter);

// The main window's "&Save file to disk..." command.
void save_cfg_file(AppState& state, Prompt& prompt);

// The main window's "&Load file from disk..." command. A file that cannot be
// read whole changes nothing.
void load_cfg_file(AppState& state, Prompt& prompt, const FlowHooks& hooks);

// Offers to send and to save a changed configuration before the program ends.
// Stay only when a save the user asked for could not be written, so that the
// changes are not lost.
enum class ExitDecision { End, Stay };
ExitDecision exit_program(AppState& state, Prompt& prompt, const FlowHooks& hooks);

}  // namespace quayline
