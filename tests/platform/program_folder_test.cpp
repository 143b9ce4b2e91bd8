#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/temp_files.h"

namespace quayline {
namespace {

TEST(ProgramFolder, homeOverridesThenAWritableExecutableFolderThenTheUserFolder) {
    test::TempFiles dir;
    const QString exe = dir.path(QStringLiteral("bin"));
    QDir().mkpath(exe);
    const QString user = dir.path(QStringLiteral("user"));
    const QString home = dir.path(QStringLiteral("home"));
    // A folder below a plain file can never be written, whoever runs the test.
    const QString blocked = dir.write(QStringLiteral("file"), "x") + QStringLiteral("/bin");

    EXPECT_EQ(choose_program_folder(home, exe, user), home);
    EXPECT_EQ(choose_program_folder(home, blocked, user), home);
    EXPECT_EQ(choose_program_folder(QString(), exe, user), exe);
    EXPECT_EQ(choose_program_folder(QString(), blocked, user), user);
    EXPECT_EQ(choose_program_folder(QString(), dir.path(QStringLiteral("missing")), user), user);
    // The trial leaves nothing behind.
    EXPECT_TRUE(QDir(exe).isEmpty());
}

TEST(ProgramFolder, theEnvironmentVariableIsTakenAndCreated) {
    test::TempFiles dir;
    const QString home = dir.path(QStringLiteral("a/b"));
    qputenv("QUAYLINE_HOME", home.toLocal8Bit());
    const QString folder = program_folder();
    qunsetenv("QUAYLINE_HOME");
    EXPECT_EQ(folder, home);
    EXPECT_TRUE(QDir(home).exists());
}

}  // namespace
}  // namespace quayline
