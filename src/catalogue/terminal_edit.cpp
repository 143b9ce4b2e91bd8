/*
 * Adds and deletes single entries of the text catalogue, in two steps around the user's answer. A
 * prepare function reads the lines, finds the place by name and leaves a question if one is
 * needed; its finish function writes the file with the answer. The CatalogueEdit passed between
 * them holds the lines as read, and finishing does not read again, so the file must not change in
 * between. The change functions work out from the same edit what happened to the entries, and need
 * the date and answer that finishing got.
 */
#include "catalogue/terminal_edit.h"

#include <QDir>
#include <algorithm>
#include <functional>

#include "base/windows_1252.h"
#include "catalogue/terminal_catalogue.h"
#include "core/memory_map.h"
#include "core/whole_file.h"

namespace quayline {

namespace {

// Sets a refusal of what the user typed apart from a failure to read or write the file.
Failure bad_input(const QString& reason) { return failure(reason, Failure::Kind::BadInput); }

// The work copy is written whole and closed before it takes the catalogue's
// name in one step, so a full disk or an interrupted edit leaves the old
// catalogue as it was.
Status replace_catalogue(const QString& folder, const QStringList& lines) {
    // Both names lie in one folder, so the work file can take the catalogue's name without being
    // copied to another disk.
    const QString work = QDir(folder).filePath(kCatalogueWorkFileName);
    const QString target = QDir(folder).filePath(kCatalogueFileName);
    QString text = lines.join(QStringLiteral("\r\n"));
    // join puts breaks only between lines, and the last line needs one too: "A" and "B" become
    // "A", break, "B", break. An empty catalogue stays an empty file.
    if (!lines.isEmpty()) text += QStringLiteral("\r\n");
    return save_through_work_file(work, target, catalogue_bytes(text));
}

// The index of the first entry line `stops_at` accepts, -1 when none does.
int find_place(const QStringList& lines,
               const std::function<bool(const TerminalRecord&)>& stops_at) {
    // Remarks are passed over before they are split, as they have no fields to compare. The index
    // returned counts every line, remarks included, unlike EntryChange::index.
    for (int i = 0; i < lines.size(); ++i)
        if (is_entry_line(lines[i]) && stops_at(split_entry(lines[i]))) return i;
    return -1;
}

Result<CatalogueEdit> read_for_edit(const QString& folder) {
    auto lines = read_catalogue_lines(QDir(folder).filePath(kCatalogueFileName));
    if (!lines) return lines.failure();
    CatalogueEdit edit;
    edit.folder = folder;
    edit.lines = *lines;
    return edit;
}

// The catalogue with `at_place` in the place's line. Until the place, dated
// remarks are renewed; from then on lines pass unchanged. Without a place
// every dated remark is renewed.
QStringList edited_lines(const CatalogueEdit& edit, const QDate& today,
                         const QStringList& at_place) {
    // `at_place` decides the edit: empty drops the line at the place, one line keeps or replaces
    // it, and two lines insert the new entry before it.
    QStringList out;
    for (int i = 0; i < edit.lines.size(); ++i) {
        const QString& line = edit.lines[i];
        const bool before_place = edit.place < 0 || i < edit.place;
        if (i == edit.place)
            out.append(at_place);
        else if (before_place && is_remark(line) && line.contains(kLastUpdatedMark))
            out.append(renew_date(line, today));
        else
            out.append(line);
    }
    return out;
}

// The entries and the date as the edit leaves them, before the change itself.
EntryChange change_frame(const CatalogueEdit& edit, const QDate& today) {
    EntryChange change;
    for (int i = 0; i < edit.lines.size(); ++i) {
        const QString& line = edit.lines[i];
        if (i == edit.place) {
            // Taken before the counter goes up for this line, so the index starts at 0.
            change.index = static_cast<int>(change.entries_read);
            change.at_index = split_entry(line);
        }
        if (is_entry_line(line)) {
            ++change.entries_read;
            continue;
        }
        // Dated remarks before the place are renewed, as edited_lines does.
        const bool renewed = (edit.place < 0 || i < edit.place) && is_remark(line) &&
                             line.contains(kLastUpdatedMark);
        const QString date = last_updated_date(renewed ? renew_date(line, today) : line);
        // A later dated remark overwrites an earlier one, so the last date in the file is the one
        // kept.
        if (!date.isEmpty()) change.last_updated = date;
    }
    // Nothing stands at the place, so the index is one past the last entry and at_index stays
    // empty.
    if (edit.place < 0) change.index = static_cast<int>(change.entries_read);
    return change;
}

}  // namespace

Result<QString> compose_entry(const NewTerminal& t) {
    // Trimmed and put in upper case before any check, so the length is that of the stored name and
    // names compare alike later.
    const QString name = t.name.trimmed().toUpper();
    const QString number = t.number.trimmed();
    QString digits = t.cable_digits.trimmed();
    if (name.isEmpty() || number.isEmpty() || digits.isEmpty())
        return bad_input(QStringLiteral("All fields must be completed !!"));
    if (name.contains(QLatin1Char(',')))
        return bad_input(QStringLiteral("The terminal name cannot hold a comma."));
    if (name.size() > kLongestTerminalName)
        return bad_input(QStringLiteral("The terminal name can hold at most %1 characters.")
                             .arg(kLongestTerminalName));
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }) ||
        digits.size() > 2)
        return bad_input(QStringLiteral("The cable must be one or two digits."));
    bool ok = false;
    // The value serves only for the range check; the entry keeps the digits as typed.
    const int code = number.toInt(&ok);
    if (!ok || code < 0 || code > cells::kLargestTerminalCode)
        return bad_input(QStringLiteral("The configuration number must be between 0 and 255."));
    // "7" becomes "07", and with the cable type "V-07".
    if (digits.size() == 1) digits.prepend(QLatin1Char('0'));
    // A line break would split the entry in two.
    QString notes = t.notes.toUpper();
    notes.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (notes.size() > kLongestTerminalNotes)
        return bad_input(
            QStringLiteral("The notes can hold at most %1 characters.").arg(kLongestTerminalNotes));
    // Name "abc", number "12", cable "7" of type V, QRB100 and notes "desk" give
    // ABC,12,V-07,QRB100/DESK. The slash is written even when the notes are empty.
    const QString entry =
        name + QLatin1Char(',') + number + QLatin1Char(',') +
        (t.v_cable ? QStringLiteral("V-") : QStringLiteral("K-")) + digits + QLatin1Char(',') +
        (t.qrb2 ? QStringLiteral("QRB2") : QStringLiteral("QRB100")) + QLatin1Char('/') + notes;
    // The catalogue files keep one byte a character, in the Windows Western
    // code page: a character it lacks would come back as "?".
    if (QChar refused; !encode_windows_1252(entry, &refused))
        return bad_input(
            QStringLiteral("The catalogue cannot hold the character \"%1\".").arg(refused));
    return entry;
}

Result<CatalogueEdit> prepare_addition(const QString& folder, const QString& entry) {
    auto edit = read_for_edit(folder);
    if (!edit) return edit;
    // Read back through split_entry, so that the new name and those in the file are taken apart
    // the same way.
    const QString name = split_entry(entry).name;
    edit->entry = entry;
    // Relies on the entries being sorted by name. With ALFA and DELTA in the file, BRAVO stops at
    // DELTA and goes before it, DELTA stops at its namesake and raises the question, and ZULU
    // finds no place and is appended.
    edit->place = find_place(edit->lines, [&](const TerminalRecord& r) { return r.name >= name; });
    if (edit->place >= 0 && split_entry(edit->lines[edit->place]).name == name)
        edit->question =
            Confirmation{QStringLiteral("Add 'Terminal'"),
                         QStringLiteral("The Terminal already exists.\rOverwrite ?."), false};
    return edit;
}

Status finish_addition(const CatalogueEdit& edit, const QDate& today, bool overwrite) {
    // With no place, no line equals it, so the empty list passed here is not used and the entry
    // goes after the last line, remarks included.
    if (edit.place < 0) {
        QStringList out = edited_lines(edit, today, {});
        out.append(edit.entry);
        return replace_catalogue(edit.folder, out);
    }
    const QString& line = edit.lines[edit.place];
    QStringList at_place{edit.entry, line};
    // A question means that the names are equal, so one line stays: the new entry or the old one.
    // A refused overwrite still rewrites the file, with its dates renewed.
    if (edit.question) at_place = {overwrite ? edit.entry : line};
    return replace_catalogue(edit.folder, edited_lines(edit, today, at_place));
}

Result<CatalogueEdit> prepare_deletion(const QString& folder, const QString& name) {
    auto edit = read_for_edit(folder);
    if (!edit) return edit;
    // The names must match exactly, case included, and the first match is taken.
    edit->place = find_place(edit->lines, [&](const TerminalRecord& r) { return r.name == name; });
    if (edit->place >= 0) {
        const TerminalRecord r = split_entry(edit->lines[edit->place]);
        edit->question = Confirmation{QStringLiteral("Delete 'Terminal'"),
                                      QStringLiteral("Terminal: ") + r.name +
                                          QStringLiteral("\rConfiguration Number: ") + r.number +
                                          QStringLiteral("\rCable: ") + r.cable +
                                          QStringLiteral("\r\r\tDelete ?."),
                                      true};
    }
    return edit;
}

Result<bool> finish_deletion(const CatalogueEdit& edit, const QDate& today, bool confirmed) {
    const bool deleted = edit.place >= 0 && confirmed;
    // Left empty, this drops the entry's line. If the user said no, the line is put back as it
    // was.
    QStringList at_place;
    if (edit.place >= 0 && !deleted) at_place.append(edit.lines[edit.place]);
    // True is returned only after the file has been written; a failed write is reported as a
    // failure even if the user confirmed.
    if (Status s = replace_catalogue(edit.folder, edited_lines(edit, today, at_place)); !s)
        return s.failure();
    return deleted;
}

EntryChange addition_change(const CatalogueEdit& edit, const QDate& today, bool overwrite) {
    EntryChange change = change_frame(edit, today);
    // The kind stays None, yet the frame is still returned: the file was rewritten, and its date
    // may have changed.
    if (edit.question && !overwrite) return change;
    change.kind = edit.question ? EntryChange::Kind::Replaced : EntryChange::Kind::Inserted;
    change.record = split_entry(edit.entry);
    return change;
}

EntryChange deletion_change(const CatalogueEdit& edit, const QDate& today, bool confirmed) {
    // When the name was not found or the user said no, the kind stays None and the rest still
    // describes the file.
    EntryChange change = change_frame(edit, today);
    if (edit.place >= 0 && confirmed) change.kind = EntryChange::Kind::Removed;
    return change;
}

}  // namespace quayline
