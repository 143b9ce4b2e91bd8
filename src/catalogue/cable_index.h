#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "base/result.h"

namespace quayline {

inline const QString kCableIndexFileName = QStringLiteral("cables.yxx");
inline const QString kBaseConnectorPicture = QStringLiteral("QRBCONN.BXX");
inline const QString kCableIndexMissing =
    QStringLiteral("Cables file not available.Please check it out.");
inline const QString kCableMissing = QStringLiteral("Cable not available.");

constexpr int kSidePins = 6;  // labels of the keyboard and system connectors
constexpr int kBasePins = 8;  // labels of the base station's connector

// One line of the cable index: name, the two connector pictures, then the
// pin labels top to bottom (6 keyboard side, 6 system side, 8 base).
struct CableLine {
    QString name;
    QString keyboard_picture;
    QString system_picture;
    std::array<QString, kSidePins> keyboard;
    std::array<QString, kSidePins> system;
    std::array<QString, kBasePins> base;
};

// The wiring every cable sheet draws, the same for all cables: the label
// rows (from 0, top to bottom) one wire joins. Keyboard rows 0-1 go to base
// rows 0-1, system rows 0-1 to base rows 2-3, both rows 2 and keyboard row 5
// (the shield) to base row 4 (ground), both rows 3 to base row 5 (supply),
// system rows 4-5 to base rows 6-7; keyboard row 4 stays open.
struct CableWire {
    QList<int> keyboard_rows;
    QList<int> system_rows;
    int base_row;
};
const QList<CableWire>& cable_wiring();
constexpr int kOpenKeyboardRow = 4;

// An empty line, or one holding "[", is not a cable line.
bool is_cable_line(const QString& line);
// Splits at the first 22 commas; the last field runs to the end of the line,
// and fields a short line lacks stay empty.
CableLine split_cable_line(const QString& line);

// The cable of that exact name in the bytes of a cable index; the last line
// that names it wins. An empty name is no cable's.
std::optional<CableLine> find_cable_in_index(const QByteArray& index, const QString& cable);

// The same in the index of `folder`. A missing index fails with
// kCableIndexMissing, one that cannot be read (not a regular file, too large
// to be an index) with the reason and its path, both Kind::Failed; a cable
// the index does not name fails with kCableMissing (Kind::BadInput).
Result<CableLine> find_cable(const QString& folder, const QString& cable);

// "Wiring.Rev.bmp" with ".bxx" -> "Wiring.bxx": the name up to its first ".".
QString with_extension(const QString& file_name, const QString& extension);
// The file of that name in `folder`, found without regard to letter case as
// the system the data was made on does; empty when there is none.
QString find_file_ignoring_case(const QString& folder, const QString& name);

}  // namespace quayline
