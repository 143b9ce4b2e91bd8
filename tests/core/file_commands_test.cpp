/*
 * Runs the save, load and exit flows without a window. The fixture is also the flows' host: it
 * hands them the state, a scripted prompt and itself, and records what they ask for. A test queues
 * its answers first, in the order the flow will ask, then calls the flow and looks at the message
 * boxes, the files on disk, the state and the caption. Because the base save is logged in the same
 * prompt, one list shows the order of questions and actions.
 */
#include "core/file_commands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/cfg_file.h"
#include "core/param_table.h"
#include "support/scripted_prompt.h"
#include "support/state_fixtures.h"
#include "support/temp_files.h"

namespace quayline {
namespace {

using Kind = ScriptedPrompt::Kind;

// These are the texts of the load flow. The exit flow words its questions differently, with a
// blank before the question mark and "Base Station" for "Base", so its tests spell them out.
const QString kChangedToFile =
    QStringLiteral("The configuration has changed\r\nSave current configuration to file?");
const QString kChangedToBase =
    QStringLiteral("The configuration has changed\r\nSave current configuration to Base?");

// A program that loaded the default configuration and then had one cell edited.
class FileCommands : public ::testing::Test, public FileFlowHost {
protected:
    void SetUp() override { test::load_defaults(state); }

    // The host's parts record what the flows asked of them.
    Status save_to_base() override {
        // Logged as a message so that the call takes its place among the boxes. Tests that count
        // or index boxes must allow for this extra entry.
        prompt.tell(QStringLiteral("(base)"), QStringLiteral("save_to_base"), PromptIcon::None);
        return base_result;
    }
    void offer_sheet_removal() override { removal_offered = true; }
    void set_caption(const QString& c) override { caption = c; }

    // Changes the working image alone, so the state now differs from both the base copy and the
    // file copy. Calling it again sets the same value and changes nothing more.
    void edit() { state.cfg_image.set(0x02, 65); }

    // Titles and texts of the message boxes, in order.
    std::vector<std::pair<QString, QString>> boxes() const {
        // File dialogs are not among the messages; a test that needs them looks at the prompt's
        // events instead. Plain pairs let a whole sequence be compared at once.
        std::vector<std::pair<QString, QString>> out;
        for (const auto& e : prompt.messages()) out.emplace_back(e.title, e.text);
        return out;
    }

    AppState state;
    ScriptedPrompt prompt;
    // A marker that no flow sets, so that a test can tell a caption left alone from one that was
    // set.
    QString caption = QStringLiteral("unchanged");
    // As it starts out this is a success; a test assigns a failure to play a base that cannot be
    // reached.
    Status base_result;
    bool removal_offered = false;
    test::TempFiles dir;
};

TEST_F(FileCommands, saveWritesTheFileAndMarksItSaved) {
    edit();
    prompt.answer_file(dir.path(QStringLiteral("a.cfg")));
    save_cfg_file(state, prompt, *this);
    EXPECT_EQ(dir.read(QStringLiteral("a.cfg")), format_cfg_file(state));
    // Saving brings the file copy up to date, so the edit no longer counts as a change.
    EXPECT_FALSE(changed_since_file(state));
    EXPECT_EQ(state.cfg_file_path, dir.path(QStringLiteral("a.cfg")));  // the sheets' footer
    // For a file dialog the event's text is the filter it was opened with.
    EXPECT_EQ(prompt.events()[0].text, QStringLiteral("Configuration file (*.cfg)|*.cfg"));
    EXPECT_TRUE(prompt.messages().empty());
    // The title names the file now being edited.
    EXPECT_EQ(caption, QStringLiteral("Base: .../a.cfg"));
}

TEST_F(FileCommands, saveOverExistingFileAsksFirst) {
    edit();
    const QString path = dir.write(QStringLiteral("a.cfg"), "old");
    // Answers are used in the order queued: the path goes to the file dialog and the No to the
    // overwrite question.
    prompt.answer_file(path);
    prompt.answer_no();
    save_cfg_file(state, prompt, *this);
    EXPECT_EQ(dir.read(QStringLiteral("a.cfg")), QByteArray("old"));
    EXPECT_EQ(caption, QStringLiteral("unchanged"));
    // After the No neither the file copy nor the remembered path may move, or a later exit would
    // not ask about the unsaved edit.
    EXPECT_TRUE(changed_since_file(state));
    EXPECT_TRUE(state.cfg_file_path.isEmpty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].first, QStringLiteral("Save configuration"));
    EXPECT_EQ(boxes()[0].second,
              QStringLiteral("The file ") + path +
                  QStringLiteral("\r\n already exists. Do you want overwrite ?"));
    EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompt.beeps(), 1);

    // The same save again with a Yes, to show that the refusal left the state fit for another try.
    prompt.answer_file(path);
    prompt.answer_yes();
    save_cfg_file(state, prompt, *this);
    EXPECT_EQ(dir.read(QStringLiteral("a.cfg")), format_cfg_file(state));
    EXPECT_FALSE(changed_since_file(state));
}

// A name typed without an extension gets the filter's, so that the file shows
// under "*.cfg"; a name with an extension of its own stays as typed.
TEST_F(FileCommands, saveAddsTheFiltersExtensionToANameWithout) {
    // The extension is looked for in the file name alone: the dot in the folder "v1.2" does not
    // count, so "v1.2/shop" still becomes "v1.2/shop.cfg".
    const struct {
        QString typed;
        QString written;
    } cases[] = {
        {QStringLiteral("shop"), QStringLiteral("shop.cfg")},
        {QStringLiteral("shop.txt"), QStringLiteral("shop.txt")},
        {QStringLiteral("shop.cfg"), QStringLiteral("shop.cfg")},
        {QStringLiteral("v1.2/shop"), QStringLiteral("v1.2/shop.cfg")},
    };
    for (const auto& c : cases) {
        // A new folder for each case, since two of them write shop.cfg and the second would
        // otherwise bring up the overwrite question.
        test::TempFiles files;
        ASSERT_TRUE(QDir().mkpath(files.path(QStringLiteral("v1.2"))));
        // From the second case on this changes nothing, as the value was already saved. The save
        // must write the file all the same.
        edit();
        prompt.answer_file(files.path(c.typed));
        save_cfg_file(state, prompt, *this);
        EXPECT_EQ(files.read(c.written), format_cfg_file(state)) << c.typed.toStdString();
        // The typed name may exist only where it is also the written one, so no stray "shop" is
        // left beside "shop.cfg".
        EXPECT_EQ(QFileInfo::exists(files.path(c.typed)), c.typed == c.written)
            << c.typed.toStdString();
        EXPECT_TRUE(prompt.messages().empty());
    }
}

// The overwrite question names the file that would be replaced.
TEST_F(FileCommands, overwriteQuestionNamesTheFileWithItsExtension) {
    edit();
    const QString existing = dir.write(QStringLiteral("shop.cfg"), "old");
    // The typed "shop" does not exist but "shop.cfg" does. The extension must therefore be added
    // before the check for an existing file, or the old one would be replaced without a question.
    prompt.answer_file(dir.path(QStringLiteral("shop")));
    prompt.answer_no();
    save_cfg_file(state, prompt, *this);
    EXPECT_EQ(dir.read(QStringLiteral("shop.cfg")), QByteArray("old"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].second,
              QStringLiteral("The file ") + existing +
                  QStringLiteral("\r\n already exists. Do you want overwrite ?"));
}

TEST_F(FileCommands, saveFailureIsReportedAndNotMarkedSaved) {
    edit();
    const QString path = dir.path(QStringLiteral("no-such-folder/a.cfg"));
    prompt.answer_file(path);
    save_cfg_file(state, prompt, *this);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].first, QStringLiteral("Save configuration"));
    // Only the start is compared, as the rest is the reason given by the failed write.
    EXPECT_TRUE(boxes()[0].second.startsWith(QStringLiteral("The file ") + path +
                                             QStringLiteral("\r\n could not be written: ")));
    EXPECT_TRUE(changed_since_file(state));
}

TEST_F(FileCommands, loadSetsStateAndCaption) {
    // A state without the defaults, so the values checked below must come from the file.
    AppState fresh;
    const QString path =
        dir.write(QStringLiteral("shop.cfg"),
                  " 7 \r\n 8 \r\nRS232 PARAMETERS:\r\n 2\r\n4800\r\nE\r\n7\r\n1\r\n 13\r\n 0\r\n"
                  "RS485 MODE:\r\nON\r\n");
    // Set beforehand because a successful load has to clear it.
    fresh.terminal_name = QStringLiteral("VT100");
    prompt.answer_file(path);
    load_cfg_file(fresh, prompt, *this);
    EXPECT_EQ(fresh.cfg_size, 2);
    EXPECT_EQ(fresh.cfg_image.cell(1), 8);
    // The file holds two values, so address 2 is empty, which is not the same as holding zero.
    EXPECT_TRUE(fresh.cfg_image.is_empty(2));
    EXPECT_EQ(fresh.link_settings.port, 2);
    EXPECT_EQ(fresh.link_settings.speed, QStringLiteral("4800"));
    EXPECT_TRUE(fresh.rs485_mode);
    EXPECT_TRUE(fresh.cfg_loaded);
    EXPECT_TRUE(fresh.terminal_name.isEmpty());
    EXPECT_EQ(fresh.cfg_file_path, path);
    EXPECT_FALSE(changed_since_file(fresh));
    EXPECT_FALSE(changed_since_base(fresh));
    EXPECT_EQ(caption, QStringLiteral("Base: .../shop.cfg"));
    EXPECT_EQ(prompt.events()[0].kind, Kind::OpenFile);
    EXPECT_EQ(prompt.events()[0].text,
              QStringLiteral("Base Station configuration file (*.cfg)|*.cfg"));
}

TEST_F(FileCommands, loadAsksFileFirstThenBase) {
    edit();
    // With a port set the flow also offers to send the configuration to the base.
    state.link_settings.port = 1;
    const QString saved = dir.path(QStringLiteral("before.cfg"));
    const QString other = dir.write(QStringLiteral("other.cfg"), " 3 \r\n");
    prompt.answer_yes();  // save to file?
    prompt.answer_file(saved);
    prompt.answer_yes();  // save to base?
    prompt.answer_file(other);
    // Taken before the load, which replaces the state with the single cell of other.cfg.
    const QByteArray before = format_cfg_file(state);
    load_cfg_file(state, prompt, *this);

    const std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("Load file configuration"), kChangedToFile},
        {QStringLiteral("Load file configuration"), kChangedToBase},
        {QStringLiteral("(base)"), QStringLiteral("save_to_base")},
    };
    EXPECT_EQ(boxes(), expected);
    EXPECT_EQ(dir.read(QStringLiteral("before.cfg")), before);
    EXPECT_EQ(state.cfg_size, 1);
    // Nothing left in the queue means that each question the test expected was really asked.
    EXPECT_TRUE(prompt.unanswered().isEmpty());
}

TEST_F(FileCommands, loadStopsWhenTheBasePortFails) {
    edit();
    state.link_settings.port = 1;
    // The No declines the file and the Yes asks for the base, which then fails. The load has to
    // stop before its file dialog, because going on would replace an edit the user wanted sent.
    base_result = failure(QStringLiteral("Sorry, can't open COM1"));
    prompt.answer_no();
    prompt.answer_yes();
    load_cfg_file(state, prompt, *this);
    for (const auto& e : prompt.events()) EXPECT_NE(e.kind, Kind::OpenFile);
    EXPECT_EQ(state.cfg_image.cell(0x02), 65);
}

TEST_F(FileCommands, loadOfMissingFileSaysSo) {
    // Nothing was edited, so no question about saving comes first and the path goes straight to
    // the open dialog.
    prompt.answer_file(dir.path(QStringLiteral("gone.cfg")));
    load_cfg_file(state, prompt, *this);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0], std::make_pair(QStringLiteral("Load configuration"),
                                         QStringLiteral("The file doesn't exist !!")));
    EXPECT_EQ(caption, QStringLiteral("unchanged"));
}

TEST_F(FileCommands, failedLoadLeavesEveryThingAsItWas) {
    edit();
    state.link_settings.port = 3;
    state.terminal_name = QStringLiteral("VT220");
    const AppState before = state;
    const QByteArray bad[] = {
        " 1 \r\n 2 \r\n 300 \r\n",
        " 1 \r\nRS485 MODE:\r\nON\r\nRS232 PARAMETERS:\r\n 1\r\n9600\r\n",
        QByteArray(" 9 \r\n").repeated(257),
    };
    for (const QByteArray& bytes : bad) {
        const QString path = dir.write(QStringLiteral("bad.cfg"), bytes);
        // Clears the record of the previous pass, so the last message looked at below belongs to
        // this file.
        prompt.clear();
        // The edit is still unsaved after each failed load, so both questions come back on every
        // pass.
        prompt.answer_no();  // do not save the changed configuration first
        prompt.answer_no();  // nor send it to the base
        prompt.answer_file(path);
        load_cfg_file(state, prompt, *this);
        EXPECT_EQ(state.cfg_image, before.cfg_image);
        EXPECT_EQ(state.cfg_base_copy, before.cfg_base_copy);
        EXPECT_EQ(state.cfg_file_copy, before.cfg_file_copy);
        EXPECT_EQ(state.cfg_size, 97);
        EXPECT_EQ(state.link_settings, before.link_settings);
        EXPECT_FALSE(state.rs485_mode);
        EXPECT_EQ(state.terminal_name, QStringLiteral("VT220"));
        EXPECT_EQ(caption, QStringLiteral("unchanged"));
        const auto last = prompt.messages().back();
        EXPECT_EQ(last.title, QStringLiteral("Load configuration"));
        EXPECT_TRUE(last.text.startsWith(QStringLiteral("The file ") + path +
                                         QStringLiteral("\r\n could not be loaded. Line ")))
            << last.text.toStdString();
        // The reason is a sentence of its own, ended by its full stop.
        EXPECT_TRUE(last.text.endsWith(QStringLiteral(".\r\nNothing was changed.")))
            << last.text.toStdString();
    }
    EXPECT_TRUE(prompt.unanswered().isEmpty());
}

TEST_F(FileCommands, exitRightAfterStartAsksNothing) {
    AppState fresh;
    // Even with a port set there is nothing to ask: a new state's image equals its two copies.
    fresh.link_settings.port = 1;
    EXPECT_EQ(exit_program(fresh, prompt, *this), ExitDecision::End);
    EXPECT_TRUE(prompt.events().empty());
}

TEST_F(FileCommands, exitAsksBaseFirstThenFile) {
    edit();
    state.link_settings.port = 1;
    // The order is the reverse of loading, where the file question comes before the one for the
    // base.
    prompt.answer_yes();  // send to base
    prompt.answer_yes();  // save to file
    prompt.answer_file(dir.path(QStringLiteral("exit.cfg")));
    EXPECT_EQ(exit_program(state, prompt, *this), ExitDecision::End);
    const std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("Exit Quayline"),
         QStringLiteral(
             "The configuration has changed\r\nSave current configuration to Base Station ?")},
        {QStringLiteral("(base)"), QStringLiteral("save_to_base")},
        {QStringLiteral("Exit Quayline"),
         QStringLiteral("The configuration has changed\r\nSave current configuration to file ?")},
    };
    EXPECT_EQ(boxes(), expected);
    EXPECT_EQ(dir.read(QStringLiteral("exit.cfg")), format_cfg_file(state));
    EXPECT_TRUE(changed_since_file(state));  // the program is about to end
}

TEST_F(FileCommands, exitWithoutPortAsksOnlyForTheFile) {
    // No port is set, so the base question is left out although the configuration differs from the
    // base copy. The single No answers the file question.
    edit();
    prompt.answer_no();
    EXPECT_EQ(exit_program(state, prompt, *this), ExitDecision::End);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(
        boxes()[0].second,
        QStringLiteral("The configuration has changed\r\nSave current configuration to file ?"));
}

// A Yes to saving stands: No to overwriting asks for another name, and only
// cancelling that dialog leaves unsaved.
TEST_F(FileCommands, exitDecliningOverwriteAsksForAnotherName) {
    edit();
    const QString path = dir.write(QStringLiteral("keep.cfg"), "mine");
    prompt.answer_yes();
    // The path of the existing file and the No lead back to the file dialog, where the second path
    // is used.
    prompt.answer_file(path);
    prompt.answer_no();
    prompt.answer_file(dir.path(QStringLiteral("other.cfg")));
    EXPECT_EQ(exit_program(state, prompt, *this), ExitDecision::End);
    EXPECT_EQ(dir.read(QStringLiteral("keep.cfg")), QByteArray("mine"));
    EXPECT_EQ(dir.read(QStringLiteral("other.cfg")), format_cfg_file(state));
    EXPECT_TRUE(prompt.unanswered().isEmpty());
}

TEST_F(FileCommands, exitDecliningOverwriteThenCancellingLeavesAsBefore) {
    edit();
    // With a sheet folder on record, the removal offer shows that the exit went on to its end
    // after the cancelled save.
    state.sheet_folders_written << QStringLiteral("sheet-folder");
    const QString path = dir.write(QStringLiteral("keep.cfg"), "mine");
    prompt.answer_yes();
    prompt.answer_file(path);
    prompt.answer_no();
    // An empty path stands for a cancelled dialog. The exit must still end here, unlike after a
    // save that failed.
    prompt.answer_file(QString());
    EXPECT_EQ(exit_program(state, prompt, *this), ExitDecision::End);
    EXPECT_EQ(dir.read(QStringLiteral("keep.cfg")), QByteArray("mine"));
    EXPECT_TRUE(removal_offered);
}

TEST_F(FileCommands, loadDecliningOverwriteAsksForAnotherNameBeforeLoading) {
    edit();
    const QString keep = dir.write(QStringLiteral("keep.cfg"), "mine");
    prompt.answer_yes();
    prompt.answer_file(keep);
    prompt.answer_no();
    prompt.answer_file(dir.path(QStringLiteral("saved.cfg")));
    // The state as edited, which is what the save before the load has to write under the second
    // name.
    const QByteArray edited = format_cfg_file(state);
    prompt.answer_file(QString());  // no file to load after all
    load_cfg_file(state, prompt, *this);
    EXPECT_EQ(dir.read(QStringLiteral("saved.cfg")), edited);
    EXPECT_EQ(dir.read(QStringLiteral("keep.cfg")), QByteArray("mine"));
}

TEST_F(FileCommands, exitOffersSheetRemovalLast) {
    // Nothing was edited, so no save question comes up; a recorded folder is enough for the
    // removal offer.
    state.sheet_folders_written << QStringLiteral("sheet-folder");
    EXPECT_EQ(exit_program(state, prompt, *this), ExitDecision::End);
    EXPECT_TRUE(removal_offered);
}

TEST_F(FileCommands, exitStaysWhenTheRequestedSaveCannotBeWritten) {
    edit();
    prompt.answer_yes();
    prompt.answer_file(dir.path(QStringLiteral("no-such-folder/x.cfg")));
    // The user asked for a save that did not happen, so the program stays open and the edit is not
    // lost.
    EXPECT_EQ(exit_program(state, prompt, *this), ExitDecision::Stay);
    EXPECT_EQ(boxes().back().first, QStringLiteral("Save configuration"));
}

TEST_F(FileCommands, exitGoesOnToTheFileWhenTheBasePortFails) {
    edit();
    state.link_settings.port = 1;
    // Unlike the load, the exit carries on after this failure, so a second answer is queued for
    // the file question.
    base_result = failure(QStringLiteral("Sorry, can't open COM1"));
    prompt.answer_yes();
    prompt.answer_no();
    exit_program(state, prompt, *this);
    // The user hears that the base was not written before the file question.
    ASSERT_EQ(boxes().size(), 4u);
    // Four entries: the base question, the logged call, this notice and the file question. The
    // notice carries the host's own reason on its second line.
    EXPECT_EQ(boxes()[2],
              std::make_pair(QStringLiteral("Exit Quayline"),
                             QStringLiteral("The configuration was not sent to the Base "
                                            "Station.\r\nSorry, can't open COM1")));
    EXPECT_EQ(
        boxes()[3].second,
        QStringLiteral("The configuration has changed\r\nSave current configuration to file ?"));
    EXPECT_TRUE(prompt.unanswered().isEmpty());
}

}  // namespace
}  // namespace quayline
