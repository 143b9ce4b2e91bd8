#pragma once

#include <QString>

#include "base/prompt.h"
#include "base/result.h"
#include "core/app_state.h"

namespace quayline {

// What the file and exit flows need from the program built around them
// (the main window, or a test's stand-in).
class FileFlowHost {
public:
    virtual ~FileFlowHost() = default;
    // Sends cfg_image to the base. Ok once the exchange ran (it tells its own
    // failures); a failure when the port could not be opened, its reason the
    // port's message, not yet told.
    virtual Status save_to_base() = 0;
    // Offers to remove the sheet folders written during this run.
    virtual void offer_sheet_removal() = 0;
    virtual void set_caption(const QString& caption) = 0;
};

inline const QString kCfgFilter = QStringLiteral("Configuration file (*.cfg)|*.cfg");
inline const QString kBaseCfgFilter =
    QStringLiteral("Base Station configuration file (*.cfg)|*.cfg");

// The name typed in a save dialog with the extension of its filter's first
// pattern ("...|*.cfg" gives ".cfg") when the name has none, so that the file
// shows under that filter; a name with another extension stays as typed.
QString with_filter_extension(const QString& name, const QString& filter);

// Printing where no printer is installed, the same for every window that
// prints: the question "No printer is installed.\rSave the <what> as a PDF
// file instead ?", then the save dialog (`dialog_title`, `suggested_name`)
// and the overwrite question. The PDF file's name, or empty when the user
// declined or cancelled.
QString pdf_name_without_printer(Prompt& prompt, const QString& title, const QString& what,
                                 const QString& dialog_title, const QString& suggested_name);

enum class FileSaveOutcome { Cancelled, Declined, Written, Failed };

// The save dialog, the overwrite question and the write; a failed write is
// reported. cfg_file_copy is left to the caller. The name written to, when
// written, goes to written_name.
FileSaveOutcome save_as_cfg_file(const AppState& state, Prompt& prompt, const QString& filter,
                                 QString* written_name = nullptr);

// A save the user asked for with Yes: a No to overwriting an existing file
// asks for another name rather than dropping the save. Ends written, failed,
// or cancelled in the dialog.
FileSaveOutcome save_as_cfg_file_after_yes(const AppState& state, Prompt& prompt,
                                           const QString& filter);

// The main window's "&Save file to disk..." command. The caption follows the
// file written, as after a load.
void save_cfg_file(AppState& state, Prompt& prompt, FileFlowHost& host);

// Opens a named configuration file as the load command does once its dialog
// has answered: a missing or damaged file is told and changes nothing.
void open_cfg_file(AppState& state, Prompt& prompt, FileFlowHost& host, const QString& name);

// The main window's "&Load file from disk..." command. A file that cannot be
// read whole changes nothing.
void load_cfg_file(AppState& state, Prompt& prompt, FileFlowHost& host);

// Offers to send and to save a changed configuration before the program ends.
// Stay only when a save the user asked for could not be written, so that the
// changes are not lost.
enum class ExitDecision { End, Stay };
ExitDecision exit_program(AppState& state, Prompt& prompt, FileFlowHost& host);

}  // namespace quayline
