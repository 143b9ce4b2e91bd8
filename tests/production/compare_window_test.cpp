// Compare and the trace window, driven headless through the prompt layer.
#include "production/compare_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include "core/cfg_file.h"
#include "production/trace_window.h"
#include "support/cfg_files.h"
#include "support/scripted_prompt.h"
#include "support/temp_files.h"
#include "support/widgets.h"

namespace quayline {
namespace {

// Memory as a load of the default file leaves it, with the beeper off.
AppState loaded_state(const test::TempFiles& dir) {
    AppState state;
    const auto contents =
        read_cfg_file(dir.write(QStringLiteral("memory.cfg"), test::default_file_with({})));
    apply_cfg_contents(state, *contents);
    // Changed after the load and in cfg_image alone, so memory differs from the file in exactly
    // one cell: 0x00 here against 0x02 in the file and in cfg_base_copy.
    state.cfg_image.set(0x2E, 0x00);
    return state;
}

// The line break is added even when the list is empty, so a heading without differences comes back
// ending in a bare newline.
QString shown(const CompareWindow& window) {
    return test::child<QLabel>(window, "heading")->text() + QLatin1Char('\n') +
           test::child<QPlainTextEdit>(window, "differences")->toPlainText();
}

TEST(CompareWindow, memoryAgainstAFileInDiffsWords) {
    test::TempFiles dir;
    const AppState state = loaded_state(dir);
    const AppState before = state;
    ScriptedPrompt prompt;
    CompareWindow window(state, prompt, [] { return std::nullopt; });
    // Two digits are shown for each of the five cells 0x38..0x3C, so 0x12 in the first turns
    // 0000000000 into 1200000000. Together with the beeper bit that makes two differences.
    const QString other =
        dir.write(QStringLiteral("other.cfg"), test::default_file_with({{0x38, 0x12}}));
    // The answer has to be waiting before the click, because the click asks for the file and
    // compares before it returns.
    prompt.answer_file(other);
    test::click(window, "file_button");
    EXPECT_EQ(shown(window), "Memory -> " + other +
                                 ": 2 differences\n"
                                 "0x2E bit 1: Beeper no active -> Beeper active\n"
                                 "0x38..0x3C Serial number: 0000000000 -> 1200000000");
    EXPECT_EQ(prompt.events().front().text,
              QStringLiteral("Base Station configuration file (*.cfg)|*.cfg"));

    // The same file as memory holds, then a file that does not load.
    prompt.answer_file(dir.path(QStringLiteral("memory.cfg")));
    test::click(window, "file_button");
    EXPECT_EQ(shown(window), "Memory -> " + dir.path(QStringLiteral("memory.cfg")) +
                                 ": 1 difference\n"
                                 "0x2E bit 1: Beeper no active -> Beeper active");
    const QString bad = dir.write(QStringLiteral("bad.cfg"), " 1 \r\n 300 \r\n");
    // Forgets the earlier file questions, so that the single message expected below can only come
    // from the bad file.
    prompt.clear();
    prompt.answer_file(bad);
    test::click(window, "file_button");
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Compare"));
    EXPECT_EQ(prompt.messages()[0].text, bad + ", line 2: the value 300 is outside 0..255");
    EXPECT_EQ(state.cfg_image.value(0x2E), before.cfg_image.value(0x2E));
}

TEST(CompareWindow, memoryAgainstTheBaseKeepsMemoryAsItWas) {
    test::TempFiles dir;
    AppState state = loaded_state(dir);
    ScriptedPrompt prompt;
    std::vector<std::uint8_t> base_cells;
    // The simulated base starts as a copy of memory, then gets bit 1 of cell 0x2E set (0x02),
    // which leaves one known difference.
    for (int a = 0; a < state.cfg_size; ++a)
        base_cells.push_back(static_cast<std::uint8_t>(state.cfg_image.value(a)));
    base_cells[0x2E] = 0x02;
    int reads = 0;
    // base_cells is captured by reference, so the change made to it further down is what the
    // second click reads.
    CompareWindow window(state, prompt, [&]() -> std::optional<std::vector<std::uint8_t>> {
        ++reads;
        return base_cells;
    });
    test::click(window, "base_button");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(shown(window), QStringLiteral("Memory -> the base: 1 difference\n"
                                            "0x2E bit 1: Beeper no active -> Beeper active"));
    // The base sent 0x02 for this cell and memory still holds 0x00: the cells read are compared,
    // not loaded.
    EXPECT_EQ(state.cfg_image.value(0x2E), 0x00);
    EXPECT_EQ(state.cfg_base_copy.value(0x2E), 0x02);  // as the file load left it

    base_cells[0x2E] = 0x00;
    test::click(window, "base_button");
    EXPECT_EQ(shown(window), QStringLiteral("Memory and the base hold the same configuration.\n"));
}

TEST(TraceWindow, copiesAndSavesTheTraceWhole) {
    test::TempFiles dir;
    ScriptedPrompt prompt;
    const QString trace = QStringLiteral(
        "       0.1 ms  ---  open /dev/pts/3 9600,N,8,2: ok\n"
        "     221.0 ms  PC>  51 52 42 4C 4F\n");
    TraceWindow window(trace, prompt);
    EXPECT_EQ(test::child<QPlainTextEdit>(window, "text")->toPlainText(), trace);
    test::click(window, "copy_button");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), trace);
    // A name typed without its extension gets the filter's.
    prompt.answer_file(dir.path(QStringLiteral("trace1")));
    test::click(window, "save_button");
    EXPECT_EQ(dir.read(QStringLiteral("trace1.txt")), trace.toUtf8());
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("trace1"))));
    EXPECT_TRUE(prompt.messages().empty());

    // With no trace the window shows a sentence in its place, and saving is switched off so that
    // this sentence cannot end up in a file as if it were a trace.
    TraceWindow empty(QString(), prompt);
    EXPECT_EQ(test::child<QPlainTextEdit>(empty, "text")->toPlainText(),
              QStringLiteral("No exchange with the base yet."));
    EXPECT_FALSE(test::child(empty, "save_button")->isEnabled());
}

}  // namespace
}  // namespace quayline
