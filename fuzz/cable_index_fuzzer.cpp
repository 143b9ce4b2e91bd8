// Random "cables.yxx" indexes and cable names through the cable look-up: no
// crash, no sanitizer report; a cable is found exactly when a cable line
// names it (never by an empty name), each line splits into its fields without
// losing a character, and a file looked up without regard to case is never
// outside its folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "base/windows_1252.h"
#include "catalogue/cable_index.h"
#include "fuzz_check.h"

namespace {

using namespace quayline;

// The fields of a cable line joined again: the line, and commas for the
// fields it lacked.
QString joined(const CableLine& c) {
    QStringList f{c.name, c.keyboard_picture, c.system_picture};
    for (const QString& s : c.keyboard) f << s;
    for (const QString& s : c.system) f << s;
    for (const QString& s : c.base) f << s;
    return f.join(QLatin1Char(','));
}

// A folder made once: an index, a picture and a folder with a picture of its
// own, and one more picture beside it. A name looked up without regard to
// case must never lead out of it or into its folder, whatever it holds.
const QString& lookup_folder() {
    static QTemporaryDir root;
    static const QString folder = [] {
        QDir dir(root.path());
        dir.mkpath(QStringLiteral("cables/sub"));
        for (const QString& name :
             {QStringLiteral("cables/CABLES.YXX"), QStringLiteral("cables/DIN5.bxx"),
              QStringLiteral("cables/sub/inner.bxx"), QStringLiteral("outside.bxx")}) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::WriteOnly)) std::abort();
        }
        return dir.filePath(QStringLiteral("cables"));
    }();
    return folder;
}

}  // namespace

// The index is looked up in memory: the file reader is a bounded read and
// the same look-up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A cable name first, ended by a zero byte; the rest is the index.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype zero = bytes.indexOf('\0');
    // Both read as the catalogue files are: the Windows Western code page.
    const QString cable = decode_windows_1252(zero < 0 ? QByteArray() : bytes.left(zero));
    const QByteArray file = zero < 0 ? bytes : bytes.sliced(zero + 1);

    bool named = false;
    for (QString line : decode_windows_1252(file).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const CableLine c = split_cable_line(line);
        const QString all = joined(c);
        FUZZ_CHECK(all.startsWith(line));
        for (qsizetype i = line.size(); i < all.size(); ++i) FUZZ_CHECK(all[i] == QLatin1Char(','));
        FUZZ_CHECK(!c.name.contains(QLatin1Char(',')));
        if (is_cable_line(line) && !cable.isEmpty() && c.name == cable) named = true;
    }

    // Found exactly when a cable line names it; no cable has an empty name.
    const std::optional<CableLine> found = find_cable_in_index(file, cable);
    FUZZ_CHECK(found.has_value() == named);
    FUZZ_CHECK(!found || (found->name == cable && !cable.isEmpty()));

    // The cable name as a file name: found only inside the folder.
    const QString& folder = lookup_folder();
    const QString picture = find_file_ignoring_case(folder, cable);
    if (!picture.isEmpty()) {
        const QFileInfo info(picture);
        FUZZ_CHECK(info.isFile() && info.absoluteDir() == QDir(folder));
        FUZZ_CHECK(info.fileName().compare(cable, Qt::CaseInsensitive) == 0);
    }
    const QString with = with_extension(cable, QStringLiteral(".bxx"));
    FUZZ_CHECK(with.endsWith(QStringLiteral(".bxx")) && with.size() <= cable.size() + 4);
    return 0;
}
