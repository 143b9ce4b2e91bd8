#include "catalogue/catalogue_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

#include "catalogue/cable_index.h"
#include "catalogue/terminal_catalogue.h"
#include "core/bounded_file.h"
#include "core/file_failure.h"
#include "platform/file_replace.h"
#include "platform/program_folder.h"

namespace quayline {

namespace {

namespace fs = std::filesystem;

// The sheets' logo, shipped with the catalogue.
const QString kSheetLogoFileName = QStringLiteral("Mainqrb2.gif");

bool holds_catalogue(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(kCatalogueFileName)).isFile();
}

// What each shipped file may hold at most, by its kind.
FileLimit shipped_file_limit(const QString& name) {
    if (name == kCatalogueFileName) return file_limits::kTerminalCatalogue;
    if (name == kCableIndexFileName) return file_limits::kCableIndex;
    if (name == kSheetLogoFileName) return file_limits::kLogo;
    return file_limits::kCablePicture;
}

// The copy takes the file's name only once it is whole, and only while
// nothing else has taken it.
Status copy_whole(const QString& source, const QString& target, const FileLimit& limit) {
    const Result<QByteArray> bytes = read_bounded_file(source, limit);
    if (!bytes) return bytes.failure();
    // Installed data is read-only; the user's copy must be editable.
    return create_whole_file(
        target, *bytes,
        QFile::permissions(source) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

// Whatever has `name` in `folder`, in any letter case, links, FIFOs and
// folders too: empty when nothing has.
QString entry_ignoring_case(const QString& folder, const QString& name) {
    const QDir dir(folder);
    std::error_code error;
    if (fs::exists(fs::symlink_status(native_path(dir.filePath(name)), error)))
        return dir.filePath(name);
    const QStringList all =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : all)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

// What `path` is when it is not a plain file the user may keep; empty for a
// plain file. A link is never looked through: below the program folder it
// would lead a write, or a read meant for the catalogue, anywhere.
QString not_a_plain_file(const QString& path) {
    std::error_code error;
    switch (fs::symlink_status(native_path(path), error).type()) {
        case fs::file_type::regular:
            return {};
        case fs::file_type::symlink:
            return QStringLiteral("a symbolic link");
        case fs::file_type::fifo:
            return QStringLiteral("a FIFO");
        case fs::file_type::character:
        case fs::file_type::block:
            return QStringLiteral("a device");
        case fs::file_type::directory:
            return QStringLiteral("a folder");
        default:
            return QStringLiteral("not a regular file");
    }
}

}  // namespace

QString shipped_data_folder() {
    const QString app = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        qEnvironmentVariable("QUAYLINE_DATA"),
        installed_data_folder(app),
#ifdef QUAYLINE_SOURCE_DATA_DIR
        QStringLiteral(QUAYLINE_SOURCE_DATA_DIR),
#endif
        // A portable folder: the programs with the data beside them.
        app,
    };
    for (const QString& c : candidates)
        if (holds_catalogue(c)) return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    return {};
}

CatalogueFolders catalogue_folders() {
    CatalogueFolders f{program_folder(), shipped_data_folder(), {}};
    // The windows tell this when they then miss the catalogue.
    if (!f.data.isEmpty()) f.installed = install_shipped_catalogue(f.data, f.catalogue);
    return f;
}

QStringList shipped_catalogue_files(const QString& data_folder) {
    QStringList files = {kCatalogueFileName, kCableIndexFileName, kSheetLogoFileName};
    files += QDir(data_folder).entryList({QStringLiteral("*.bxx")}, QDir::Files, QDir::Name);
    return files;
}

Status install_shipped_catalogue(const QString& data_folder, const QString& folder) {
    // Only a name that nothing has gets the copy. Whatever else is there is
    // left alone and told: copied over, a link would create its target
    // anywhere, and a FIFO or a device would be lost.
    QStringList missing, left_alone;
    for (const QString& name : shipped_catalogue_files(data_folder)) {
        if (!QFileInfo(QDir(data_folder).filePath(name)).isFile()) continue;
        const QString found = entry_ignoring_case(folder, name);
        if (found.isEmpty())
            missing << name;
        else if (const QString what = not_a_plain_file(found); !what.isEmpty())
            left_alone << QDir::toNativeSeparators(found) + QStringLiteral(" is ") + what +
                              QStringLiteral(", left alone");
    }
    const auto told = [&folder](QStringList reasons) -> Status {
        if (reasons.isEmpty()) return {};
        Failure f = failure(reasons.join(QStringLiteral("; ")));
        f.path = folder;
        return f;
    };
    if (missing.isEmpty()) return told(left_alone);
    // A folder that takes no file at all is said once, not once a file.
    if (QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
        !probe.open()) {
        return told(left_alone << QStringLiteral("the folder ") + QDir::toNativeSeparators(folder) +
                                      QStringLiteral(" does not take new files (") +
                                      probe.errorString() + QLatin1Char(')'));
    }
    QStringList failed = left_alone;
    for (const QString& name : missing) {
        const QString source = QDir(data_folder).filePath(name);
        if (Status s = copy_whole(source, QDir(folder).filePath(name), shipped_file_limit(name));
            !s)
            failed << name + QStringLiteral(": ") + s.reason();
    }
    return told(failed);
}

QString CatalogueFolders::file(const QString& name) const {
    const QString found = entry_ignoring_case(catalogue, name);
    if (installed || (!found.isEmpty() && not_a_plain_file(found).isEmpty()))
        return found.isEmpty() ? QDir(catalogue).filePath(name) : found;
    const QString shipped = shipped_file(data, name);
    if (!shipped.isEmpty() && QFileInfo(shipped).isFile()) return shipped;
    return QDir(catalogue).filePath(name);
}

QString shipped_file(const QString& data_folder, const QString& name) {
    return data_folder.isEmpty() ? QString() : QDir(data_folder).filePath(name);
}

QString technical_note_picture(int note) {
    return QStringLiteral("TechnicalNote%1.bmp").arg(note, 2, 10, QLatin1Char('0'));
}

}  // namespace quayline
