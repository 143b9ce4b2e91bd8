#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// An installed program (bin/ or libexec/quayline/ of a prefix with
// share/quayline) never writes beside its executable, however writable; a
// build tree or a portable folder keeps its own folder when it can.
TEST(ProgramFolder, anInstalledProgramUsesTheUserFolderAndOthersTheirOwn) {
    test::TempFiles dir;
    const QString prefix = dir.path(QStringLiteral("usr"));
    for (const char* folder : {"bin", "libexec/quayline", "share/quayline"})
        QDir().mkpath(prefix + QLatin1Char('/') + QLatin1String(folder));
    const QString build = dir.path(QStringLiteral("build/src/app"));
    QDir().mkpath(build);
    const QString portable = dir.path(QStringLiteral("portable"));
    QDir().mkpath(portable);
    dir.write(QStringLiteral("portable/terminal.txt"), "x");
    const QString user = dir.path(QStringLiteral("user"));
    const QString data = prefix + QStringLiteral("/share/quayline");

    const struct {
        QString exe;
        QString data;  // the installed data found from it
        QString chosen;
    } cases[] = {
        {prefix + QStringLiteral("/bin"), data, user},
        {prefix + QStringLiteral("/libexec/quayline"), data, user},
        {build, QString(), build},
        {portable, QString(), portable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exe.toStdString());
        EXPECT_EQ(installed_data_folder(c.exe), c.data);
        EXPECT_EQ(choose_program_folder(QString(), c.exe, user), c.chosen);
        EXPECT_EQ(choose_program_folder(dir.path(QStringLiteral("home")), c.exe, user),
                  dir.path(QStringLiteral("home")));
    }
    // The trials leave nothing behind.
    EXPECT_TRUE(QDir(prefix + QStringLiteral("/bin")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(user));
}

// One folder for every program of the project, whatever name each runs under.
TEST(ProgramFolder, theUserFolderIsNamedForTheProjectNotTheProgram) {
    const QString before = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("quayline-cli"));
    const QString folder = per_user_folder();
    QCoreApplication::setApplicationName(before);
    EXPECT_EQ(QFileInfo(folder).fileName(), QStringLiteral("Quayline"));
    EXPECT_EQ(folder, per_user_folder());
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

// A link anywhere below the root is met and named before anything passes
// through it; the root itself may be a link.
TEST(ProgramFolder, linksBelowTheRootAreRefusedAndNamed) {
    test::TempFiles dir;
    const QString elsewhere = dir.path(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    const QString root = dir.path(QStringLiteral("root"));
    QDir().mkpath(root + QStringLiteral("/PLAIN"));
    ASSERT_TRUE(QFile::link(elsewhere, root + QStringLiteral("/LINKED")));
    ASSERT_TRUE(
        QFile::link(dir.path(QStringLiteral("nowhere")), root + QStringLiteral("/PLAIN/DANGLING")));
    ASSERT_TRUE(QFile::link(root, dir.path(QStringLiteral("root-link"))));

    const struct {
        QString root;
        const char* below;
        const char* link;  // nullptr: no link on the way
    } cases[] = {
        {root, "PLAIN/SHEET_1", nullptr},
        {root, "NEW/SHEET_1", nullptr},
        {dir.path(QStringLiteral("root-link")), "PLAIN/SHEET_1", nullptr},
        {root, "LINKED/SHEET_1", "LINKED"},
        {root, "LINKED", "LINKED"},
        {root, "PLAIN/DANGLING", "PLAIN/DANGLING"},
        {root, "PLAIN/DANGLING/SHEET_1", "PLAIN/DANGLING"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.below);
        const QString path = c.root + QLatin1Char('/') + QString::fromLatin1(c.below);
        for (const Status& s :
             {refuse_links_below(c.root, path), make_folders_below(c.root, path)}) {
            if (!c.link) {
                EXPECT_TRUE(s.ok()) << s.reason().toStdString();
                continue;
            }
            ASSERT_FALSE(s.ok());
            EXPECT_EQ(s.failure().path, c.root + QLatin1Char('/') + QString::fromLatin1(c.link));
            EXPECT_EQ(s.reason(), QStringLiteral("It is a symbolic link; nothing is written or "
                                                 "removed through a link."));
        }
    }
    EXPECT_TRUE(QDir(root + QStringLiteral("/NEW/SHEET_1")).exists());
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("nowhere"))));

    // Not below the root at all.
    EXPECT_FALSE(refuse_links_below(root, dir.path(QStringLiteral("elsewhere"))).ok());
    EXPECT_FALSE(make_folders_below(root, root + QStringLiteral("/../x")).ok());
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("x"))));
    // A plain file on the way is no folder.
    dir.write(QStringLiteral("root/FILE"), "x");
    EXPECT_FALSE(make_folders_below(root, root + QStringLiteral("/FILE/SHEET_1")).ok());
}

}  // namespace
}  // namespace quayline
