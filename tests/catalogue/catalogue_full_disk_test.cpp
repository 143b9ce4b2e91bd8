// Every file the catalogue writes, on a disk that fills up under the write:
// the writer fails with a reason and the file it was to replace stays byte
// for byte, with no work file or half copy left beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <functional>
#include <map>

#include "catalogue/cable_picture.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/terminal_edit.h"
#include "catalogue/terminal_word_list.h"
#include "support/file_size_limit.h"
#include "support/file_tree.h"
#include "support/scripted_prompt.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

// Files may not grow past this in the writer's process; every file written
// below is larger.
constexpr long kLimit = 4096;

// A catalogue of about 9 kB, sorted by name.
QByteArray large_catalogue() {
    QByteArray bytes = "rem --- LAST UPDATED: 03-21-2025\r\n";
    // Three-digit numbers keep the order by text the same as the order by number. There are 200
    // lines so that even the word-processor list passes the limit: its lines shrink to 27 bytes,
    // as in "TERMINAL 100,12,V-05,PWSR" with its line end, which still makes 5400 bytes.
    for (int i = 100; i < 300; ++i)
        bytes += "TERMINAL " + QByteArray::number(i) + ",12,V-05,QRB100/POWER SUPPLY REQUIRED\r\n";
    return bytes;
}

// One writer and the files it needs. prepare runs in the test's own process, without a limit,
// because its files are themselves larger than the limit; write runs under the limit and hands
// back the writer's status.
struct FullDiskCase {
    const char* writer;
    std::function<void(const test::TempFiles&)> prepare;
    std::function<Status(const test::TempFiles&, ScriptedPrompt&)> write;
};

TEST(CatalogueFullDisk, everyWriterFailsWithAReasonAndKeepsTheOldFile) {
    const QDate today(2026, 12, 13);
    const auto with_catalogue = [](const test::TempFiles& dir) {
        dir.write(QStringLiteral("terminal.txt"), large_catalogue());
    };
    const FullDiskCase cases[] = {
        {"add a terminal", with_catalogue,
         [&](const test::TempFiles& dir, ScriptedPrompt&) -> Status {
             // ZZZ sorts after the TERMINAL lines. Adding takes two steps, and a failure in either
             // one is returned as the status of the case.
             const auto edit =
                 prepare_addition(dir.path(QString()), QStringLiteral("ZZZ,1,V-01,QRB2/"));
             if (!edit) return edit.failure();
             return finish_addition(*edit, today, false);
         }},
        {"delete a terminal", with_catalogue,
         [&](const test::TempFiles& dir, ScriptedPrompt&) -> Status {
             // 250 lies within the 100 to 299 of the catalogue, so there is a line to delete, and
             // the 199 left are still far larger than the limit.
             const auto edit =
                 prepare_deletion(dir.path(QString()), QStringLiteral("TERMINAL 250"));
             if (!edit) return edit.failure();
             const auto r = finish_deletion(*edit, today, true);
             if (!r) return r.failure();
             return {};
         }},
        {"word-processor list",
         [&](const test::TempFiles& dir) {
             with_catalogue(dir);
             // An older list has to exist beforehand, or the comparison could not show that a
             // failed write keeps it.
             dir.write(QStringLiteral("Wordlst.txt"), "an older list\r\n");
         },
         [](const test::TempFiles& dir, ScriptedPrompt&) {
             return write_word_list(dir.path(QStringLiteral("terminal.txt")),
                                    dir.path(QStringLiteral("Wordlst.txt")));
         }},
        {"cable picture",
         [](const test::TempFiles& dir) {
             // Three times the limit is 12288 bytes. Conversion keeps the length, so the new
             // picture cannot fit either.
             dir.write(QStringLiteral("wiring.bmp"), QByteArray(3 * kLimit, 'B'));
             dir.write(QStringLiteral("wiring.bxx"), "an older picture");
         },
         [](const test::TempFiles& dir, ScriptedPrompt&) {
             return convert_cable_picture(dir.path(QStringLiteral("wiring.bmp")),
                                          dir.path(QStringLiteral("wiring.bxx")));
         }},
        {"shipped catalogue on first use",
         [](const test::TempFiles& dir) {
             // Nothing is in home yet, so for this case the state to keep is an empty folder.
             QDir(dir.path(QString())).mkpath(QStringLiteral("home"));
             QDir(dir.path(QString())).mkpath(QStringLiteral("data"));
             dir.write(QStringLiteral("data/terminal.txt"), large_catalogue());
             dir.write(QStringLiteral("data/cables.yxx"), QByteArray(3 * kLimit, 'C'));
         },
         [](const test::TempFiles& dir, ScriptedPrompt&) {
             return install_shipped_catalogue(dir.path(QStringLiteral("data")),
                                              dir.path(QStringLiteral("home")));
         }},
    };
    for (const FullDiskCase& c : cases) {
        SCOPED_TRACE(c.writer);
        test::TempFiles dir;
        c.prepare(dir);
        // Taken after prepare and before the write, so any difference later comes from the writer
        // alone.
        const auto before = test::file_tree(dir.path(QString()));
        const auto status = test::run_with_file_size_limit(kLimit, [&] {
            ScriptedPrompt prompt;
            const Status s = c.write(dir, prompt);
            // The writer runs in a child process, so its outcome comes back as a number: 0 if it
            // succeeded, 2 if it failed without a reason, 1 if it failed with one. Only 1 passes.
            return s.ok() ? 0 : s.reason().isEmpty() ? 2 : 1;
        });
        // No number means that the limit could not be set. Skipping leaves the whole test, so the
        // remaining cases are not tried.
        if (!status) GTEST_SKIP() << "this system cannot limit the size of a child's files";
        EXPECT_EQ(*status, 1) << "the write must fail with a reason";
        // Comparing the whole folder catches a changed old file as well as an extra file left
        // beside it.
        EXPECT_EQ(test::file_tree(dir.path(QString())), before);
    }
}

// The reason names each shipped file that could not be copied, and why.
TEST(CatalogueFullDisk, firstUseNamesTheFilesItCouldNotCopy) {
    test::TempFiles dir;
    QDir(dir.path(QString())).mkpath(QStringLiteral("home"));
    QDir(dir.path(QString())).mkpath(QStringLiteral("data"));
    dir.write(QStringLiteral("data/terminal.txt"), large_catalogue());
    // Ten bytes fit easily under the limit while the catalogue does not, so one copy succeeds and
    // the other fails in the same call.
    dir.write(QStringLiteral("data/cables.yxx"), "[cables]\r\n");
    const auto status = test::run_with_file_size_limit(kLimit, [&] {
        const Status s = install_shipped_catalogue(dir.path(QStringLiteral("data")),
                                                   dir.path(QStringLiteral("home")));
        // The reason must begin with the file that failed and must not mention the one that was
        // copied; both checks are folded into the single number 1.
        return !s && s.reason().startsWith(QStringLiteral("terminal.txt: ")) &&
                       !s.reason().contains(QStringLiteral("cables.yxx"))
                   ? 1
                   : 0;
    });
    if (!status) GTEST_SKIP() << "this system cannot limit the size of a child's files";
    EXPECT_EQ(*status, 1);
    // What fits is copied; what does not leaves nothing behind.
    EXPECT_EQ(dir.read(QStringLiteral("home/cables.yxx")), "[cables]\r\n");
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("home/terminal.txt"))));
}

}  // namespace
}  // namespace quayline
