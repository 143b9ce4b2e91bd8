#include "catalogue/catalogue_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "catalogue/cable_index.h"
#include "catalogue/terminal_catalogue.h"
#include "core/bounded_file.h"
#include "core/whole_file.h"
#include "platform/program_folder.h"

namespace quayline {

namespace {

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

// The copy takes the file's name only once it is whole.
Status copy_whole(const QString& source, const QString& target, const FileLimit& limit) {
    const Result<QByteArray> bytes = read_bounded_file(source, limit);
    if (!bytes) return bytes.failure();
    if (Status s = save_whole_file(target, *bytes); !s) return s;
    // Installed data is read-only; the user's copy must be editable.
    QFile::setPermissions(
        target, QFile::permissions(source) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return {};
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
    QStringList missing;
    for (const QString& name : shipped_catalogue_files(data_folder)) {
        const QString source = QDir(data_folder).filePath(name);
        if (QFileInfo(source).isFile() && find_file_ignoring_case(folder, name).isEmpty())
            missing << name;
    }
    if (missing.isEmpty()) return {};
    // A folder that takes no file at all is said once, not once a file.
    if (QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
        !probe.open()) {
        Failure f = failure(QStringLiteral("the folder ") + QDir::toNativeSeparators(folder) +
                            QStringLiteral(" does not take new files (") + probe.errorString() +
                            QLatin1Char(')'));
        f.path = folder;
        return f;
    }
    QStringList failed;
    for (const QString& name : missing) {
        const QString source = QDir(data_folder).filePath(name);
        if (Status s = copy_whole(source, QDir(folder).filePath(name), shipped_file_limit(name));
            !s)
            failed << name + QStringLiteral(": ") + s.reason();
    }
    if (!failed.isEmpty()) {
        Failure f = failure(failed.join(QStringLiteral("; ")));
        f.path = folder;
        return f;
    }
    return {};
}

QString shipped_file(const QString& data_folder, const QString& name) {
    return data_folder.isEmpty() ? QString() : QDir(data_folder).filePath(name);
}

QString technical_note_picture(int note) {
    return QStringLiteral("TechnicalNote%1.bmp").arg(note, 2, 10, QLatin1Char('0'));
}

}  // namespace quayline
