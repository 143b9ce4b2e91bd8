#include "format/mask_history.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "format/format_test_support.h"
#include "format/mask_area.h"
#include "format/mask_preview.h"
#include "support/file_size_limit.h"
#include "support/planted_files.h"

namespace quayline {
namespace {

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MaskHistory, linesEncodeAsHexPairs) {
    EXPECT_EQ(encode_history_line("AB1"), QByteArray("41,42,31"));
    EXPECT_EQ(encode_history_line(QByteArray("A\x01"
                                             "B")),
              QByteArray("41,01,42"));
    EXPECT_EQ(encode_history_line(""), QByteArray(""));
    EXPECT_EQ(encode_history_line("\xFF"), QByteArray("FF"));
    EXPECT_EQ(decode_history_line("41,01,42"), QByteArray("A\x01"
                                                          "B"));
    EXPECT_EQ(decode_history_line(""), QByteArray());
    // A digit that is no hex digit counts as 0.
    EXPECT_EQ(decode_history_line("4G,x1"), QByteArray("@\x01"));
}

TEST(MaskHistory, replacesOrAppendsALineInItsOwnFolder) {
    MaskHistory history;
    const QString path = history.file_path();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("MTF.TXT"));
    EXPECT_NE(QFileInfo(path).absolutePath(), QDir::currentPath());
    EXPECT_NE(QFileInfo(path).absolutePath(), QDir::tempPath());

    // Without a history, a later line writes nothing.
    ASSERT_TRUE(history.write_history_line(3, "C"));
    EXPECT_FALSE(QFile::exists(path));

    for (int n = 1; n <= 5; ++n)
        ASSERT_TRUE(history.write_history_line(n, QByteArray(1, char('A' + n - 1))));
    ASSERT_TRUE(history.write_history_line(3, "XY"));
    EXPECT_EQ(file_bytes(path), QByteArray("41\r\n42\r\n58,59\r\n44\r\n45\r\n"));
    EXPECT_EQ(history.read_history_line(3), QByteArray("XY"));
    EXPECT_EQ(history.read_history_line(5), QByteArray("E"));
    EXPECT_FALSE(history.read_history_line(6));

    // Line 1 starts over; line 3 then comes right after it as line 2.
    ASSERT_TRUE(history.write_history_line(1, ""));
    ASSERT_TRUE(history.write_history_line(3, "Z"));
    EXPECT_EQ(file_bytes(path), QByteArray("\r\n5A\r\n"));
    EXPECT_EQ(history.read_history_line(1), QByteArray());

    // A work file left from an interrupted write is not carried on.
    QFile stale(history.work_file_path());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("99,99\r\n");
    stale.close();
    ASSERT_TRUE(history.write_history_line(2, "Q"));
    EXPECT_EQ(file_bytes(path), QByteArray("\r\n51\r\n"));
    EXPECT_FALSE(QFile::exists(history.work_file_path()));

    history.remove();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(history.read_history_line(1));
}

TEST(MaskHistory, folderGoesWithTheEditor) {
    QString folder;
    {
        MaskHistory history;
        ASSERT_TRUE(history.write_history_line(1, "AB"));
        folder = QFileInfo(history.file_path()).absolutePath();
        EXPECT_TRUE(QDir(folder).exists());
    }
    EXPECT_FALSE(QDir(folder).exists());
}

// A device or a huge file in place of the history is not read: no line
// comes from it, and a write fails naming it and leaves it as it was.
TEST(MaskHistory, aPlantedDeviceOrHugeFileIsRefused) {
    for (const auto& p : test::kPlantedFiles) {
        SCOPED_TRACE(p.what);
        MaskHistory history;
        ASSERT_TRUE(p.plant(history.file_path()));
        EXPECT_FALSE(history.read_history_line(1));
        const Status written = history.write_history_line(2, "AB");
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.reason(), QStringLiteral("The preview history could not be written: ") +
                                        test::planted_refusal(p, "a preview history"));
        EXPECT_EQ(written.failure().path, history.file_path());
        EXPECT_FALSE(QFile::exists(history.work_file_path()));
    }
}

// A disk that fills up under a write: the write fails with a reason, the
// history keeps its old lines and no work file is left.
TEST(MaskHistory, fullDiskKeepsTheOldHistory) {
    constexpr long kLimit = 4096;
    const QByteArray long_text(kLimit, 'L');  // three bytes a character once written
    for (const int n : {1, 3, 6}) {
        SCOPED_TRACE(n);
        MaskHistory history;
        for (int k = 1; k <= 5; ++k)
            ASSERT_TRUE(history.write_history_line(k, QByteArray(1, char('A' + k - 1))));
        const QByteArray before = file_bytes(history.file_path());
        const auto status = test::run_with_file_size_limit(kLimit, [&] {
            const Status s = history.write_history_line(n, long_text);
            return s.ok() ? 0 : s.reason().isEmpty() ? 2 : 1;
        });
        if (!status) GTEST_SKIP() << "this system cannot limit the size of a child's files";
        EXPECT_EQ(*status, 1) << "the write must fail with a reason";
        EXPECT_EQ(file_bytes(history.file_path()), before);
        EXPECT_FALSE(QFile::exists(history.work_file_path()));
    }
}

// The preview walks a mask through the history, forwards and back.
TEST(MaskPreview, stepsForwardAndBackOnTheSameTexts) {
    AppState state = test::default_state();
    state.cfg_image.set(81, 6);
    test::set_mask_area(state, {0x00, 3, 0,  // delete C
                                0x60, 9, 1,  // range failure on ABDEF
                                0x08, 1, 2,  // swap on the empty text
                                0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFF});
    MaskHistory history;
    MaskPreview preview(state, history);
    preview.set_mask(0);
    ASSERT_TRUE(preview.start("ABCDEF"));

    PreviewStep s = preview.show_function();
    EXPECT_EQ(s.what, PreviewStep::What::Shown);
    EXPECT_EQ(s.origin, QByteArray("ABCDEF"));
    EXPECT_EQ(s.result.text, QByteArray("ABDEF"));
    EXPECT_EQ(s.depth, 1);
    EXPECT_TRUE(s.more);

    s = preview.show_function();
    EXPECT_EQ(s.function, (MaskFunction{MaskFunctionKind::CopyInsert, 9, 1}));
    EXPECT_EQ(s.origin, QByteArray("ABDEF"));
    EXPECT_EQ(s.result.outcome, EditOutcome::RangeFailure);
    EXPECT_FALSE(s.more);  // a failure stops ">>" though a function follows
    EXPECT_EQ(preview.history_line(), 3);

    // "<<" shows the first function again on the sample.
    ASSERT_TRUE(preview.step_back_to_previous());
    s = preview.show_function();
    EXPECT_EQ(s.depth, 1);
    EXPECT_EQ(s.origin, QByteArray("ABCDEF"));
    EXPECT_EQ(s.result.text, QByteArray("ABDEF"));
    EXPECT_FALSE(preview.step_back_to_previous());

    // Past the failure the third function receives the empty text; then the end.
    preview.show_function();
    s = preview.show_function();
    EXPECT_EQ(s.depth, 3);
    EXPECT_EQ(s.origin, QByteArray());
    EXPECT_EQ(s.result.outcome, EditOutcome::RangeFailure);
    EXPECT_EQ(preview.show_function().what, PreviewStep::What::End);
    EXPECT_EQ(preview.depth(), 3);

    // Back over the shown function: the cursor addresses it again.
    preview.step_back_one();
    EXPECT_EQ(preview.mask_cursor(), 97);
    EXPECT_EQ(history.read_history_line(1), QByteArray("ABCDEF"));
    EXPECT_EQ(history.read_history_line(2), QByteArray("ABDEF"));
}

TEST(MaskPreview, offeredSamples) {
    EXPECT_EQ(offered_sample_text(6), QByteArray("ABCDEF"));
    EXPECT_EQ(offered_sample_text(26), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(offered_sample_text(27), QByteArray("THIS_IS_A_TEXT_FOR_TESTING_"));
    EXPECT_EQ(offered_sample_text(255).size(), 255);
    EXPECT_TRUE(offered_sample_text(255).endsWith("WINDOW_BELLOW_TO_S"));
}

}  // namespace
}  // namespace quayline
