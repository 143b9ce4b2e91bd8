#include "platform/folder_memory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/file_size_limit.h"
#include "support/planted_files.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

TEST(FolderMemory, remembersTheLastFolderAcrossRuns) {
    test::TempFiles dir;
    const QString settings = dir.path(QStringLiteral("Quayline.ini"));
    const QString configs = dir.path(QStringLiteral("configs"));
    QDir().mkpath(configs);
    EXPECT_EQ(FolderMemory(settings).folder(), QString());

    FolderMemory(settings).remember_file(configs + QStringLiteral("/shop.cfg"));
    // A cancelled dialog changes nothing.
    FolderMemory(settings).remember_file(QString());
    EXPECT_EQ(FolderMemory(settings).folder(), configs);

    // A folder that is gone is not offered.
    QDir(configs).removeRecursively();
    EXPECT_EQ(FolderMemory(settings).folder(), QString());
}

// The settings file also holds the catalogue's password: a disk too full for
// the new folder leaves the old file whole.
TEST(FolderMemory, aFullDiskLeavesTheSettingsWhole) {
    test::TempFiles dir;
    const QString settings = dir.path(QStringLiteral("Quayline.ini"));
    const QByteArray old = "[Catalogue]\nPassword=sesame\n\n[Files]\nLastFolder=" +
                           QFile::encodeName(dir.path(QString())) + "\n";
    dir.write(QStringLiteral("Quayline.ini"), old);
    const QString configs = dir.path(QStringLiteral("a-folder-with-a-rather-long-name"));
    QDir().mkpath(configs);
    const std::optional<int> status = test::run_with_file_size_limit(old.size() / 2, [&] {
        FolderMemory(settings).remember_file(configs + QStringLiteral("/shop.cfg"));
        return 0;
    });
    if (!status) GTEST_SKIP() << "no file size limit here";
    EXPECT_EQ(dir.read(QStringLiteral("Quayline.ini")), old);
    EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files),
              QStringList{QStringLiteral("Quayline.ini")});
}

// A device or a huge file planted as the settings file is neither read to
// its end nor written into: no folder is remembered.
TEST(FolderMemory, aPlantedSettingsFileIsLeftAlone) {
    test::TempFiles dir;
    const QString configs = dir.path(QStringLiteral("configs"));
    QDir().mkpath(configs);
    const QString sparse = dir.path(QStringLiteral("Quayline.ini"));
    ASSERT_TRUE(test::plant_sparse_file(sparse));
    FolderMemory(sparse).remember_file(configs + QStringLiteral("/shop.cfg"));
    EXPECT_EQ(FolderMemory(sparse).folder(), QString());
    EXPECT_EQ(QFileInfo(sparse).size(), qint64(2) << 30);
    const QString zero = dir.path(QStringLiteral("Zero.ini"));
    ASSERT_TRUE(test::plant_link(zero, QStringLiteral("/dev/zero")));
    FolderMemory(zero).remember_file(configs + QStringLiteral("/shop.cfg"));
    EXPECT_EQ(FolderMemory(zero).folder(), QString());
    EXPECT_TRUE(QFileInfo(zero).isSymLink());
}

TEST(FolderMemory, aDemoRunKeepsItsOwnSettings) {
    test::TempFiles dir;
    const QString own = dir.path(QStringLiteral("demo.ini"));
    qputenv("QUAYLINE_SETTINGS", own.toUtf8());
    const QString path = program_settings_path();
    qunsetenv("QUAYLINE_SETTINGS");
    EXPECT_EQ(path, own);
}

}  // namespace
}  // namespace quayline
