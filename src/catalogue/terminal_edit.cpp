#include "catalogue/terminal_edit.h"

#include <QDir>
#include <algorithm>
#include <functional>

#include "catalogue/terminal_catalogue.h"
#include "core/whole_file.h"

namespace quayline {

namespace {

constexpr int kLargestCode = 255;  // what cell 0 can hold

Failure bad_input(const QString& reason) { return failure(reason, Failure::Kind::BadInput); }

// The work copy is written whole and closed before it takes the catalogue's
// name in one step, so a full disk or an interrupted edit leaves the old
// catalogue as it was.
Status replace_catalogue(const QString& folder, const QStringList& lines) {
    const QString work = QDir(folder).filePath(kCatalogueWorkFileName);
    const QString target = QDir(folder).filePath(kCatalogueFileName);
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return save_through_work_file(work, target, bytes);
}

// Copies the catalogue line by line. Until `at_entry` says the place is found,
// dated remarks are renewed; from then on lines pass unchanged. `at_entry`
// appends what goes out for the entry line it is given.
Result<bool> copy_catalogue(
    const QString& folder, const QDate& today,
    const std::function<bool(const QString& line, QStringList& out)>& at_entry, QStringList& out) {
    auto lines = read_catalogue_lines(QDir(folder).filePath(kCatalogueFileName));
    if (!lines) return lines.failure();
    bool found = false;
    for (const QString& line : *lines) {
        if (found) {
            out.append(line);
        } else if (is_remark(line)) {
            out.append(line.contains(kLastUpdatedMark) ? renew_date(line, today) : line);
        } else if (!is_entry_line(line)) {
            out.append(line);
        } else {
            found = at_entry(line, out);
        }
    }
    return found;
}

}  // namespace

Result<QString> compose_entry(const NewTerminal& t) {
    const QString name = t.name.trimmed().toUpper();
    const QString number = t.number.trimmed();
    QString digits = t.cable_digits.trimmed();
    if (name.isEmpty() || number.isEmpty() || digits.isEmpty())
        return bad_input(QStringLiteral("All fields must be completed !!"));
    if (name.contains(QLatin1Char(',')))
        return bad_input(QStringLiteral("The terminal name cannot hold a comma."));
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }) ||
        digits.size() > 2)
        return bad_input(QStringLiteral("The cable must be one or two digits."));
    bool ok = false;
    const int code = number.toInt(&ok);
    if (!ok || code < 0 || code > kLargestCode)
        return bad_input(QStringLiteral("The configuration number must be between 0 and 255."));
    if (digits.size() == 1) digits.prepend(QLatin1Char('0'));
    // A line break would split the entry in two.
    QString notes = t.notes.toUpper();
    notes.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name + QLatin1Char(',') + number + QLatin1Char(',') +
           (t.v_cable ? QStringLiteral("V-") : QStringLiteral("K-")) + digits + QLatin1Char(',') +
           (t.qrb2 ? QStringLiteral("QRB2") : QStringLiteral("QRB100")) + QLatin1Char('/') + notes;
}

Status add_terminal(const QString& folder, const QString& entry, const QDate& today,
                    Prompt& prompt) {
    const QString name = split_entry(entry).name;
    QStringList out;
    const auto found = copy_catalogue(
        folder, today,
        [&](const QString& line, QStringList& lines) {
            const QString existing = split_entry(line).name;
            if (existing == name) {
                const bool overwrite = prompt.ask_yes_no(
                    QStringLiteral("Add 'Terminal'"),
                    QStringLiteral("The Terminal already exists.\rOverwrite ?."), PromptIcon::None);
                lines.append(overwrite ? entry : line);
                return true;
            }
            if (existing > name) {
                lines.append(entry);
                lines.append(line);
                return true;
            }
            lines.append(line);
            return false;
        },
        out);
    if (!found) return found.failure();
    if (!*found) out.append(entry);
    return replace_catalogue(folder, out);
}

Result<bool> delete_terminal(const QString& folder, const QString& name, const QDate& today,
                             Prompt& prompt) {
    bool deleted = false;
    QStringList out;
    const auto found = copy_catalogue(
        folder, today,
        [&](const QString& line, QStringList& lines) {
            const TerminalRecord r = split_entry(line);
            if (r.name != name) {
                lines.append(line);
                return false;
            }
            prompt.beep();
            deleted = prompt.ask_yes_no(QStringLiteral("Delete 'Terminal'"),
                                        QStringLiteral("Terminal: ") + r.name +
                                            QStringLiteral("\rConfiguration Number: ") + r.number +
                                            QStringLiteral("\rCable: ") + r.cable +
                                            QStringLiteral("\r\r\tDelete ?."),
                                        PromptIcon::None);
            if (!deleted) lines.append(line);
            return true;
        },
        out);
    if (!found) return found.failure();
    if (Status s = replace_catalogue(folder, out); !s) return s.failure();
    return deleted;
}

}  // namespace quayline
