/*
 * Looks up a cable in the index file of a folder and splits its line into names and pin labels.
 * find_cable() finds the file whatever its letter case, reads it within a size limit and hands the
 * bytes to find_cable_in_index(), which decodes them and tests line after line. Nothing is cached,
 * so each lookup reads the file again.
 */
#include "catalogue/cable_index.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "base/windows_1252.h"
#include "core/bounded_file.h"

namespace quayline {

namespace {

constexpr int kCableFields = 3 + 2 * kSidePins + kBasePins;
// 3 names, 12 side labels and 8 base labels; a changed pin count stops the build here, since it
// would shift the fields of existing index files.
static_assert(kCableFields == 23);

}  // namespace

const QList<CableWire>& cable_wiring() {
    // Entry i ends at base row i, and the drawing picks the wire's column by the same position.
    static const QList<CableWire> wires = {
        {{0}, {}, 0},     {{1}, {}, 1},  {{}, {0}, 2}, {{}, {1}, 3},
        {{2, 5}, {2}, 4}, {{3}, {3}, 5}, {{}, {4}, 6}, {{}, {5}, 7},
    };
    return wires;
}

bool is_cable_line(const QString& line) {
    return !line.isEmpty() && !line.contains(QLatin1Char('['));
}

CableLine split_cable_line(const QString& line) {
    QStringList f = line.split(QLatin1Char(','));
    if (f.size() > kCableFields) {
        // A line of 25 parts keeps its first 22, and the last 3 are joined again with their commas
        // as field 23.
        const QString last = f.mid(kCableFields - 1).join(QLatin1Char(','));
        f = f.mid(0, kCableFields - 1);
        f.append(last);
    }
    CableLine c;
    // value() gives an empty string past the end of the list, which is how short lines are
    // accepted.
    c.name = f.value(0);
    c.keyboard_picture = f.value(1);
    c.system_picture = f.value(2);
    for (int i = 0; i < kSidePins; ++i) {
        c.keyboard[i] = f.value(3 + i);
        c.system[i] = f.value(3 + kSidePins + i);
    }
    for (int i = 0; i < kBasePins; ++i) c.base[i] = f.value(3 + 2 * kSidePins + i);
    return c;
}

std::optional<CableLine> find_cable_in_index(const QByteArray& index, const QString& cable) {
    // No line names a cable without a name, an empty one included.
    if (cable.isEmpty()) return std::nullopt;
    std::optional<CableLine> found;
    for (QString line : decode_windows_1252(index).split(QLatin1Char('\n'))) {
        // Otherwise the last base label of a CRLF file would end in a carriage return.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (!is_cable_line(line)) continue;
        CableLine c = split_cable_line(line);
        // The scan goes on after a match, so that a later line can replace it.
        if (c.name == cable) found = std::move(c);
    }
    return found;
}

Result<CableLine> find_cable(const QString& folder, const QString& cable) {
    const QString path = find_file_ignoring_case(folder, kCableIndexFileName);
    if (path.isEmpty()) {
        Failure fail = failure(kCableIndexMissing);
        fail.path = QDir(folder).filePath(kCableIndexFileName);
        return fail;
    }
    const Result<QByteArray> index = read_bounded_file(path, file_limits::kCableIndex);
    if (!index) {
        // The index is there but cannot serve, as if it were missing; the
        // reason says why.
        Failure fail = index.failure();
        // Whatever kind the reader gave is replaced, so BadInput from here means just one thing:
        // the index does not name the cable.
        fail.kind = Failure::Kind::Failed;
        return fail;
    }
    std::optional<CableLine> found = find_cable_in_index(*index, cable);
    if (!found) return failure(kCableMissing, Failure::Kind::BadInput);
    return *std::move(found);
}

QString with_extension(const QString& file_name, const QString& extension) {
    const qsizetype dot = file_name.indexOf(QLatin1Char('.'));
    return (dot < 0 ? file_name : file_name.left(dot)) + extension;
}

QString find_file_ignoring_case(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {};
    const QDir dir(folder);
    // An exact match wins over one that differs in case. Where the file system itself ignores
    // case, this returns the spelling asked for, not the one on disk.
    if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString& f : files)
        if (f.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    return {};
}

}  // namespace quayline
