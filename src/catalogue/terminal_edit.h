#pragma once

#include <QDate>
#include <QString>

#include "base/prompt.h"
#include "base/result.h"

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

// Adds `entry` to the catalogue in `folder` before the first entry whose name
// sorts after it, or in place of one of the same name when the user agrees to
// overwrite. The "LAST UPDATED: " remarks met on the way get `today`. The
// catalogue is replaced only once its new copy is whole.
Status add_terminal(const QString& folder, const QString& entry, const QDate& today,
                    Prompt& prompt);

// Removes the first entry named `name` when the user confirms; true when it
// was removed. The file is rewritten in any case, with the dates renewed up
// to that entry.
Result<bool> delete_terminal(const QString& folder, const QString& name, const QDate& today,
                             Prompt& prompt);

}  // namespace quayline
