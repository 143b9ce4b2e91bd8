// Random "cables.yxx" indexes and cable names through the cable look-up: no
// crash, no sanitizer report; a cable is found exactly when a cable line
// names it, each line splits into its fields without losing a character,
// and a file looked up without regard to case is never outside its folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    if (!folder.isValid() || size < 1) return 0;
    // The index is written as the data ships it or in capitals.
    QDir dir(folder.path());
    for (const QString& old : dir.entryList(QDir::Files)) dir.remove(old);
    const QString name = (data[0] & 1) ? kCableIndexFileName.toUpper() : kCableIndexFileName;

    // A cable name first, ended by a zero byte; the rest is the index.
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    const qsizetype zero = bytes.indexOf('\0');
    const QString cable = QString::fromLatin1(zero < 0 ? QByteArray() : bytes.left(zero));
    const QByteArray file = zero < 0 ? bytes : bytes.sliced(zero + 1);
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size()) return 0;
    }

    bool named = false;
    for (QString line : QString::fromLatin1(file).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const CableLine c = split_cable_line(line);
        const QString all = joined(c);
        FUZZ_CHECK(all.startsWith(line));
        for (qsizetype i = line.size(); i < all.size(); ++i) FUZZ_CHECK(all[i] == QLatin1Char(','));
        FUZZ_CHECK(!c.name.contains(QLatin1Char(',')));
        if (is_cable_line(line) && c.name == cable) named = true;
    }

    const Result<CableLine> found = find_cable(folder.path(), cable);
    FUZZ_CHECK(found.ok() == named);
    if (found)
        FUZZ_CHECK(found->name == cable);
    else
        FUZZ_CHECK(found.reason() == kCableMissing);

    // The cable name as a file name: found only inside the folder.
    const QString picture = find_file_ignoring_case(folder.path(), cable);
    if (!picture.isEmpty()) {
        const QFileInfo info(picture);
        FUZZ_CHECK(info.isFile() && info.absoluteDir() == QDir(folder.path()));
    }
    const QString with = with_extension(cable, QStringLiteral(".bxx"));
    FUZZ_CHECK(with.endsWith(QStringLiteral(".bxx")) && with.size() <= cable.size() + 4);
    return 0;
}
