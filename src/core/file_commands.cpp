/*
 * Runs the dialogues for saving, loading and leaving, and picks a PDF name when there is no
 * printer. Each flow asks through Prompt, and the configuration flows then write or read the file
 * and tell what failed. Saves go through save_as_cfg_file, whose outcome lets the caller retry,
 * stop or record the name. AppState is shared by the commands: its differences from the file and
 * from the base decide which questions appear, and it learns of a file name only after the write
 * or read succeeded.
 */
#include "core/file_commands.h"

#include <QDir>
#include <QFileInfo>

#include "core/cfg_file.h"

namespace quayline {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// A reason told between two sentences ends as one.
QString sentence(const QString& reason) {
    return reason.endsWith(QLatin1Char('.')) ? reason : reason + QLatin1Char('.');
}
const QString kSaveTitle = QStringLiteral("Save configuration");
const QString kLoadTitle = QStringLiteral("Load configuration");
const QString kLoadFileTitle = QStringLiteral("Load file configuration");
const QString kExitTitle = QStringLiteral("Exit Quayline");
const QString kChanged = QStringLiteral("The configuration has changed");

// True only for a Yes. Callers put it to the right of && after a test, so neither beep nor
// question comes when that test fails.
bool ask(Prompt& prompt, const QString& title, const QString& text) {
    prompt.beep();
    return prompt.ask_yes_no(title, text, PromptIcon::Error);
}

void tell_error(Prompt& prompt, const QString& title, const QString& text) {
    prompt.beep();
    prompt.tell(title, text, PromptIcon::Error);
}

}  // namespace

QString pdf_name_without_printer(Prompt& prompt, const QString& title, const QString& what,
                                 const QString& dialog_title, const QString& suggested_name) {
    prompt.beep();
    if (!prompt.ask_yes_no(title,
                           QStringLiteral("No printer is installed.\rSave the ") + what +
                               QStringLiteral(" as a PDF file instead ?"),
                           PromptIcon::Question))
        return {};
    const QString filter = QStringLiteral("PDF file (*.pdf)|*.pdf");
    // The extension is added before the existence check, so "report" is looked up as "report.pdf",
    // the name the caller will receive.
    const QString name = with_filter_extension(
        prompt.save_file_name_as(filter, dialog_title, suggested_name), filter);
    // A cancelled dialog leaves here with its empty name, and a new file needs no overwrite
    // question.
    if (name.isEmpty() || !QFileInfo::exists(name)) return name;
    prompt.beep();
    if (!prompt.ask_yes_no(title,
                           QStringLiteral("The file ") + QDir::toNativeSeparators(name) +
                               QStringLiteral("\r\n already exists. Do you want overwrite ?"),
                           PromptIcon::Error))
        return {};
    return name;
}

QString with_filter_extension(const QString& name, const QString& filter) {
    // Filters read "label|pattern": section 1 of "PDF file (*.pdf)|*.pdf" is "*.pdf", and dropping
    // the star leaves ".pdf".
    const QString pattern = filter.section(QLatin1Char('|'), 1, 1);
    const QString extension = pattern.mid(1);
    // Only a single fixed extension can be appended. "*.*" leaves ".*" and "*.cfg;*.txt" leaves
    // ".cfg;*.txt"; both are turned down and the name stays as typed.
    const bool plain = pattern.startsWith(QStringLiteral("*.")) && extension.size() > 1 &&
                       !extension.contains(QLatin1Char('*')) &&
                       !extension.contains(QLatin1Char(';'));
    // Any dot in the last path component counts as an extension, so "site.v2" is kept. Dots in
    // folder names do not count: "/data.old/base" becomes "/data.old/base.cfg".
    if (name.isEmpty() || !plain || QFileInfo(name).fileName().contains(QLatin1Char('.')))
        return name;
    return name + extension;
}

FileSaveOutcome save_as_cfg_file(const AppState& state, Prompt& prompt, const QString& filter,
                                 QString* written_name) {
    const QString name = with_filter_extension(prompt.save_file_name(filter), filter);
    if (name.isEmpty()) return FileSaveOutcome::Cancelled;
    // A No is reported as Declined, apart from Cancelled, because save_as_cfg_file_after_yes
    // repeats on the first and stops on the second.
    if (QFileInfo::exists(name) &&
        !ask(prompt, kSaveTitle,
             QStringLiteral("The file ") + name + kLineBreak +
                 QStringLiteral(" already exists. Do you want overwrite ?")))
        return FileSaveOutcome::Declined;
    // The old file is replaced only once the new one is complete.
    if (const Status written = write_cfg_file(state, name); !written.ok()) {
        tell_error(prompt, kSaveTitle,
                   QStringLiteral("The file ") + name + kLineBreak +
                       QStringLiteral(" could not be written: ") + written.reason());
        return FileSaveOutcome::Failed;
    }
    // Filled only after a successful write; on every other outcome the caller's string keeps its
    // value.
    if (written_name) *written_name = name;
    return FileSaveOutcome::Written;
}

FileSaveOutcome save_as_cfg_file_after_yes(const AppState& state, Prompt& prompt,
                                           const QString& filter) {
    FileSaveOutcome outcome;
    // Each pass opens the dialog afresh. Cancelling it is the user's way out of the loop, and a
    // failed write is not tried again.
    do {
        outcome = save_as_cfg_file(state, prompt, filter);
    } while (outcome == FileSaveOutcome::Declined);
    return outcome;
}

void save_cfg_file(AppState& state, Prompt& prompt, FileFlowHost& host) {
    QString name;
    // A No to overwriting ends the command here without a second dialog. State and caption stay as
    // they were, and a failed write has already been told.
    if (save_as_cfg_file(state, prompt, kCfgFilter, &name) != FileSaveOutcome::Written) return;
    state.saved_to_file(name);
    host.set_caption(QStringLiteral("Base: ") + shorten_path(name));
}

void load_cfg_file(AppState& state, Prompt& prompt, FileFlowHost& host) {
    if (changed_since_file(state) &&
        ask(prompt, kLoadFileTitle,
            kChanged + kLineBreak + QStringLiteral("Save current configuration to file?")))
        save_as_cfg_file_after_yes(state, prompt, kBaseCfgFilter);

    // The order of the conditions matters: no change or a No skips the sending and goes on to the
    // load, while a Yes followed by a failed save_to_base abandons the load, so the unsent
    // configuration is not replaced.
    if (changed_since_base(state) &&
        ask(prompt, kLoadFileTitle,
            kChanged + kLineBreak + QStringLiteral("Save current configuration to Base?")) &&
        !host.save_to_base().ok())
        return;

    const QString name = prompt.open_file_name(kBaseCfgFilter);
    if (!name.isEmpty()) open_cfg_file(state, prompt, host, name);
}

void open_cfg_file(AppState& state, Prompt& prompt, FileFlowHost& host, const QString& name) {
    if (!QFileInfo::exists(name)) {
        tell_error(prompt, kLoadTitle, QStringLiteral("The file doesn't exist !!"));
        return;
    }

    // The file is parsed into a separate result first; state is not touched until the whole of it
    // has proved readable, which is what lets the message below promise that nothing was changed.
    const auto parsed = read_cfg_file(name);
    if (!parsed.ok()) {
        const Failure& f = parsed.failure();
        const QString where = f.line > 0 ? QStringLiteral("Line %1: ").arg(f.line) : QString();
        tell_error(prompt, kLoadTitle,
                   QStringLiteral("The file ") + name + kLineBreak +
                       QStringLiteral(" could not be loaded. ") + where + sentence(f.reason) +
                       kLineBreak + QStringLiteral("Nothing was changed."));
        return;
    }
    apply_cfg_contents(state, *parsed);
    state.loaded_from_file(name);
    host.set_caption(QStringLiteral("Base: ") + shorten_path(name));
}

// The two questions are independent: a configuration that differs from both the base and the file
// brings up both, the base first. A No to either simply moves on.
ExitDecision exit_program(AppState& state, Prompt& prompt, FileFlowHost& host) {
    // A base that cannot be reached must not cost the user the chance to save
    // to a file, so a port failure goes on to the file question.
    if (changed_since_base(state) &&
        ask(prompt, kExitTitle,
            kChanged + kLineBreak +
                QStringLiteral("Save current configuration to Base Station ?"))) {
        if (const Status sent = host.save_to_base(); !sent.ok())
            tell_error(prompt, kExitTitle,
                       QStringLiteral("The configuration was not sent to the Base Station.") +
                           kLineBreak + sent.reason());
    }

    if (changed_since_file(state) &&
        ask(prompt, kExitTitle,
            kChanged + kLineBreak + QStringLiteral("Save current configuration to file ?"))) {
        // Cancelling the dialog leaves without saving, as the user chose.
        if (save_as_cfg_file_after_yes(state, prompt, kCfgFilter) == FileSaveOutcome::Failed)
            return ExitDecision::Stay;
    }

    // Comes last, once the program is certain to end: a failed save has returned Stay before this,
    // and the folders are then kept without a question.
    if (!state.sheet_folders_written.isEmpty()) host.offer_sheet_removal();
    return ExitDecision::End;
}

}  // namespace quayline
