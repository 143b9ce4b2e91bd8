#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "base/result.h"

namespace quayline {

inline const QString kCatalogueFileName = QStringLiteral("terminal.txt");
// The copy built while adding or deleting; it takes the catalogue's name once whole.
inline const QString kCatalogueWorkFileName = QStringLiteral("tbck.txt");
inline const QString kLastUpdatedMark = QStringLiteral("LAST UPDATED: ");
inline const QString kCatalogueMissing = QStringLiteral("'Terminal.txt' file not found !!");

// Entries are NAME,NUMBER,CABLE,TAG/NOTES; the notes may open with "*01" or
// "*02", the technical note that goes with the terminal.
struct TerminalRecord {
    QString name;
    QString number;
    QString cable;
    QString rest;  // tag "/" notes, as read
    friend bool operator==(const TerminalRecord&, const TerminalRecord&) = default;
};

struct TerminalNotes {
    QString tag;        // upper case
    QString note_code;  // "01", "02", or empty
    QString text;       // upper case
};

struct TerminalCatalogue {
    QList<TerminalRecord> records;
    QString last_updated;  // "MM-DD-YYYY" of the "LAST UPDATED: " remark, or empty
};

// A line holding "rem" (lower case, anywhere) is a remark, whatever else it says.
bool is_remark(const QString& line);
// Remarks and empty lines are not entries.
bool is_entry_line(const QString& line);
// The first three commas split the line; what a short line lacks stays empty.
TerminalRecord split_entry(const QString& line);
TerminalNotes split_notes(const QString& rest);
// The date of a "LAST UPDATED: " remark (its characters 23 to 32), else empty.
QString last_updated_date(const QString& line);
// The remark with its date set to `today`; characters 1 to 22 stay.
QString renew_date(const QString& remark, const QDate& today);
// "MM-DD-YYYY".
QString catalogue_date(const QDate& date);
// A configuration number as the base reads it: its leading digits; nothing
// when it opens with none ("-5", "ONE"), which no terminal code stands for.
std::optional<int> configuration_code(const QString& number);

// The longest terminal name and notes an entry may hold: the catalogue's
// panels show that much, and the window keeps its size.
constexpr int kLongestTerminalName = 32;
// The name that takes the most room among the shipped terminals: the panels
// that show a terminal's name are made that wide.
constexpr char kWidestShippedTerminalName[] = "PC PS/2 COMPATIBLE (MINI-DIN-6)";
constexpr int kLongestTerminalNotes = 80;

// A catalogue file's bytes (Windows Western code page) as its lines, without
// their CR LF (or LF); the end of the last line opens no empty one.
QStringList catalogue_lines(const QByteArray& bytes);
// A line as the catalogue files hold it. Lines read from a catalogue always
// have their bytes; a character the code page lacks, which an entry refuses
// before it gets here, would be written as "?".
QByteArray catalogue_bytes(const QString& line);
// The entries and the remark's date of those lines.
TerminalCatalogue catalogue_from_lines(const QStringList& lines);

// The lines of the catalogue file: a missing file fails with
// kCatalogueMissing; one that is no regular file or too large to be a
// catalogue is refused (BadInput); every failure names the file.
Result<QStringList> read_catalogue_lines(const QString& path);
Result<TerminalCatalogue> read_catalogue(const QString& path);
// Indices (counting entries only) of the entry lines containing `text`.
QList<int> matching_entries(const QStringList& lines, const QString& text);

// The printed connection list: its date line ("May 2025") from the remark's
// date, empty when the catalogue has no valid date.
QString printed_date_line(const QString& last_updated);
constexpr int kPrintedRowsPerPage = 46;

}  // namespace quayline
