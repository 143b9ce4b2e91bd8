#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "base/result.h"
#include "catalogue/terminal_catalogue.h"

namespace quayline {

// What the entry panel of "Add Terminal" holds.
struct NewTerminal {
    QString name;
    QString number;        // digits
    QString cable_digits;  // one or two digits
    bool v_cable = true;   // "V-", else "K-"
    bool qrb2 = false;     // tag "QRB2", else "QRB100"
    QString notes;
};

// The line the catalogue gets: NAME,NUMBER,CABLE,TAG/NOTES, upper case, a
// one-digit cable with a leading 0. Refuses empty fields, a comma in the name
// (it would shift every field) and a number the terminal cell cannot hold.
Result<QString> compose_entry(const NewTerminal& t);

// A question the user answers before the catalogue is written.
struct Confirmation {
    QString title;
    QString text;
    bool beep = false;  // a beep goes before the question
};

// An addition or deletion read and placed, waiting for the user's answer.
// Adding and deleting stop at one entry line: the one of the same name, or
// for an addition the first whose name sorts after the new one.
struct CatalogueEdit {
    QString folder;
    QString entry;                         // the line an addition puts in
    QStringList lines;                     // the catalogue as read
    int place = -1;                        // the index of that entry line; -1 none
    std::optional<Confirmation> question;  // none: nothing to ask
};

// Reads the catalogue in `folder` to add `entry`; an entry of the same name
// asks whether to overwrite it.
Result<CatalogueEdit> prepare_addition(const QString& folder, const QString& entry);
// Writes the addition: `entry` before the entry that sorts after it, or in
// place of the one of the same name when `overwrite`. The "LAST UPDATED: "
// remarks met before the place get `today`. The catalogue is replaced only
// once its new copy is whole.
Status finish_addition(const CatalogueEdit& edit, const QDate& today, bool overwrite);

// Reads the catalogue in `folder` to delete the first entry named `name`;
// when there is one, the user is asked to confirm.
Result<CatalogueEdit> prepare_deletion(const QString& folder, const QString& name);
// Writes the deletion; true when the entry was removed (`confirmed`). The
// file is rewritten in any case, with the dates renewed up to that entry.
Result<bool> finish_deletion(const CatalogueEdit& edit, const QDate& today, bool confirmed);

// What a written edit did to the catalogue's entries, for a window that shows
// them and need not read the whole file again. It holds what the edit read
// as well, so the window can tell whether its rows are still that file's.
struct EntryChange {
    enum class Kind { None, Inserted, Replaced, Removed };
    Kind kind = Kind::None;
    int index = -1;                          // counting entries only; the end for an append
    TerminalRecord record;                   // what Inserted or Replaced put there
    qsizetype entries_read = 0;              // the entries the edit read
    std::optional<TerminalRecord> at_index;  // the entry that stood at `index` then
    QString last_updated;                    // the remark's date after the edit, or empty
};
// The change finish_addition made with `overwrite`.
EntryChange addition_change(const CatalogueEdit& edit, const QDate& today, bool overwrite);
// The change finish_deletion made with `confirmed`.
EntryChange deletion_change(const CatalogueEdit& edit, const QDate& today, bool confirmed);

}  // namespace quayline
