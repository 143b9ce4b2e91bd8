#include "platform/folder_memory.h"

#include <gtest/gtest.h>

#include <QDir>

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
