#include "support/planted_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "catalogue/cable_index.h"
#include "catalogue/cable_picture.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/catalogue_password.h"
#include "catalogue/terminal_catalogue.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

// What a user or an attacker may put in the program folder in place of the
// catalogue's files: every reader refuses it at once, saying why and naming
// the file, instead of reading without end.
TEST(PlantedCatalogueFiles, everyReaderRefusesDevicesAndHugeFilesNamingThem) {
    struct Reader {
        const char* file;
        const char* too_large;
        std::function<Failure(const QString& folder, const QString& path)> read;
    };
    const Reader readers[] = {
        {"terminal.txt", "the file is too large to be a terminal catalogue",
         [](const QString&, const QString& path) { return read_catalogue(path).failure(); }},
        {"terminal.txt", "the file is too large to be a terminal catalogue",
         [](const QString&, const QString& path) { return read_catalogue_lines(path).failure(); }},
        // The index is told apart from a cable it does not name.
        {"cables.yxx", "the file is too large to be a cable index",
         [](const QString& folder, const QString&) {
             const Failure f = find_cable(folder, QStringLiteral("K-27")).failure();
             EXPECT_TRUE(f.is(Failure::Kind::Failed));
             return f;
         }},
        {"CABLES.YXX", "the file is too large to be a cable index",
         [](const QString& folder, const QString&) {
             return find_cable(folder, QStringLiteral("K-27")).failure();
         }},
        {"DB9F.bxx", "the file is too large to be a cable picture",
         [](const QString&, const QString& path) { return read_cable_picture(path).failure(); }},
        {"DB9F.bmp", "the file is too large to be a cable picture",
         [](const QString& folder, const QString& path) {
             const Status converted = convert_cable_picture(path, folder + "/DB9F.bxx");
             EXPECT_FALSE(QFile::exists(folder + "/DB9F.bxx"));
             return converted.failure();
         }},
    };
    for (const Reader& reader : readers) {
        for (const auto& p : test::kPlantedFiles) {
            SCOPED_TRACE(std::string(reader.file) + ", " + p.what);
            test::TempFiles folder;
            const QString path = folder.path(QString::fromLatin1(reader.file));
            ASSERT_TRUE(p.plant(path));
            const Failure f = reader.read(folder.path(QString()), path);
            EXPECT_EQ(f.reason, p.regular ? QString::fromLatin1(reader.too_large)
                                          : QStringLiteral("it is not a regular file"));
            EXPECT_EQ(f.path, path);
        }
    }
}

// First use copies the shipped files only to names nothing has: a link
// (leading nowhere, or to a file), a FIFO or a folder planted at a name is
// left alone and named, nothing is created where a link leads, and the
// shipped copy is what is read for that name.
TEST(PlantedCatalogueFiles, firstUseLeavesWhatHoldsAShippedNameAlone) {
    const QString data = QStringLiteral(QUAYLINE_SOURCE_DATA_DIR);
    test::TempFiles outside;
    test::TempFiles home;
    const QString elsewhere = outside.path(QStringLiteral("created"));
    const QString kept = outside.write(QStringLiteral("kept"), "the user's own\r\n");
    ASSERT_TRUE(test::plant_link(home.path(QStringLiteral("terminal.txt")), elsewhere));
    ASSERT_TRUE(test::plant_link(home.path(QStringLiteral("Mainqrb2.gif")), elsewhere + "2"));
    ASSERT_TRUE(test::plant_link(home.path(QStringLiteral("DB9F.bxx")), kept));
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(home.path(QStringLiteral("CABLES.YXX"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(home.path(QStringLiteral("QRBCONN.BXX"))));

    const Status s = install_shipped_catalogue(data, home.path(QString()));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.reason(),
              home.path(QStringLiteral("terminal.txt")) + " is a symbolic link, left alone; " +
                  home.path(QStringLiteral("CABLES.YXX")) + " is a FIFO, left alone; " +
                  home.path(QStringLiteral("Mainqrb2.gif")) + " is a symbolic link, left alone; " +
                  home.path(QStringLiteral("DB9F.bxx")) + " is a symbolic link, left alone; " +
                  home.path(QStringLiteral("QRBCONN.BXX")) + " is a folder, left alone");
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    EXPECT_FALSE(QFileInfo::exists(elsewhere + "2"));
    EXPECT_EQ(outside.read(QStringLiteral("kept")), "the user's own\r\n");
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(home.path(QStringLiteral("CABLES.YXX"))).constData(), &st),
              0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(home.path(QStringLiteral("QRBCONN.BXX"))).isDir());
    // The other files found free names and were copied.
    EXPECT_TRUE(QFileInfo(home.path(QStringLiteral("DB25M.bxx"))).isFile());

    const CatalogueFolders folders{home.path(QString()), data, s};
    EXPECT_EQ(folders.file(kCatalogueFileName), QDir(data).filePath(kCatalogueFileName));
    EXPECT_EQ(folders.file(kCableIndexFileName), QDir(data).filePath(kCableIndexFileName));
    EXPECT_EQ(folders.file(QStringLiteral("DB25M.bxx")), home.path(QStringLiteral("DB25M.bxx")));

    // A second start tells the same, and changes nothing.
    EXPECT_EQ(install_shipped_catalogue(data, home.path(QString())).reason(), s.reason());
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

// QSettings would read a planted settings file to its end: such a file is
// not looked into, and the password is the default one.
TEST(PlantedCatalogueFiles, aPlantedSettingsFileLeavesTheDefaultPassword) {
    qunsetenv("QUAYLINE_CATALOGUE_PASSWORD");
    test::TempFiles folder;
    const QString sparse = folder.path(QStringLiteral("Quayline.ini"));
    ASSERT_TRUE(test::plant_sparse_file(sparse));
    EXPECT_EQ(catalogue_password(sparse), QStringLiteral("plumb"));
    const QString zero = folder.path(QStringLiteral("Zero.ini"));
    ASSERT_TRUE(test::plant_link(zero, QStringLiteral("/dev/zero")));
    EXPECT_EQ(catalogue_password(zero), QStringLiteral("plumb"));
}

}  // namespace
}  // namespace quayline
