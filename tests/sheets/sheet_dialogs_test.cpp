/*
 * Drives four sheet-related dialogs without a user: widgets are looked up by object name, set or
 * clicked from code, and the outcome is read back from widgets, shared state or disk. A
 * ScriptedPrompt stands in for message boxes and beeps, so a test can check the title, text, icon
 * and number of the messages. The removal and browser dialogs work on real folders under a
 * TempFiles directory, where "prog" plays the program folder. Expected browser wording depends on
 * the platform, so those strings are chosen at compile time.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/param_table.h"
#include "sheets/locate_browser_dialog.h"
#include "sheets/rs485_print_options_dialog.h"
#include "sheets/sheet_header_dialog.h"
#include "sheets/sheet_removal_dialog.h"
#include "support/keys.h"
#include "support/scripted_prompt.h"
#include "support/temp_files.h"
#include "support/widgets.h"

namespace quayline {
namespace {

using test::child;

// The window closes through its OK button alone, and that click also completes the command list
// held in the shared AppState.
TEST(SheetHeader, okFinishesTheListAndOnlyOkCloses) {
    AppState state;
    // The image is filled cell by cell and the size is set separately, because AppState keeps the
    // two as separate fields.
    for (int a = 0; a < kDefaultCfgSize; ++a) state.cfg_image.set(a, default_configuration()[a]);
    state.cfg_size = kDefaultCfgSize;
    state.printed_commands = {QStringLiteral("0,0,Return to Default|")};
    ScriptedPrompt prompt;
    SheetHeaderDialog header(state, prompt, QDate(2026, 12, 1));
    // The beep comes from construction: nothing has been shown or clicked yet.
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(header.windowTitle(), QStringLiteral("Base Station configuration sheet header"));
    EXPECT_FALSE(header.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(child<QCheckBox>(header, "modify_only_check")->text(),
              QStringLiteral("Just modify configuration"));
    EXPECT_TRUE(child<QLineEdit>(header, "customer_text")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(header, "sheet_name_text")->text().isEmpty());

    // isVisible() is false for a window that was never shown, so without this call the check after
    // reject() and close() could not pass.
    header.show();
    // reject() is what Escape triggers on a QDialog and close() is what the window system asks
    // for; both have to leave the window open.
    header.reject();
    header.close();
    EXPECT_TRUE(header.isVisible());

    child<QLineEdit>(header, "customer_text")->setText(QStringLiteral("Acme"));
    child<QPushButton>(header, "ok_button")->click();
    EXPECT_FALSE(header.isVisible());
    EXPECT_EQ(header.header().customer, QStringLiteral("Acme"));
    // Month comes first: December 1 reads 12-01, and a day that differs from the month makes a
    // swapped order show up.
    EXPECT_EQ(header.header().date, QStringLiteral("12-01-2026"));
    // OK puts the Configure Base command before the existing entry and End Configure Base after
    // it, so a list of one command becomes three with the original in the middle.
    EXPECT_EQ(state.printed_commands, (QStringList{QStringLiteral("A,%FF%,Configure Base|"),
                                                   QStringLiteral("0,0,Return to Default|"),
                                                   QStringLiteral("A,%FF%,End Configure Base|")}));
}

// Two independent bits of cell 38 set the initial choices: 0x20 selects master over slave, 0x10
// selects sending the ID. For 0x20 the window shows master with the ID not sent; for 0x10, slave
// with the ID sent.
TEST(Rs485PrintOptionsWindow, readsRoleAndSendIdFromCell38) {
    // The four values are the full set of combinations of the two bits, so a mix-up between them
    // fails in at least one round.
    for (int cell : {0x00, 0x10, 0x20, 0x30}) {
        ConfigImage image;
        image.set(38, cell);
        Rs485PrintOptionsDialog w(image);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("RS485 'Print Options'"));
        EXPECT_EQ(child<QRadioButton>(w, "master_option")->isChecked(), (cell & 0x20) != 0);
        EXPECT_EQ(child<QRadioButton>(w, "slave_option")->isChecked(), (cell & 0x20) == 0);
        EXPECT_EQ(child<QCheckBox>(w, "send_id_check")->isChecked(), (cell & 0x10) != 0);
        EXPECT_EQ(child<QCheckBox>(w, "not_send_id_check")->isChecked(), (cell & 0x10) == 0);
        // options() must agree with the widgets straight after construction, before anything is
        // clicked.
        EXPECT_EQ(w.options().master, (cell & 0x20) != 0);
        EXPECT_EQ(w.options().send_id, (cell & 0x10) != 0);
        EXPECT_FALSE(w.isVisible());
    }
}

// The browser as the texts name it: the Windows program there, the
// desktop's browser elsewhere.
#ifdef Q_OS_WIN
const QString kBrowserTitle = QStringLiteral("Microsoft Internet Explorer");
const QString kBrowserMissing = QStringLiteral("Sorry, I can't find Microsoft Internet Explorer");
const QString kUpdatingTitle = QStringLiteral("Updating Explorer Information");
const QString kDriveTitle = QStringLiteral("Microsoft Explorer");
const QString kRemovalText = QStringLiteral(
    "The following folders have been generated when running the 'Microsoft Internet "
    "Explorer'\nIf you are not going to use them, you can remove them.");
#else
// Here the browser title and the drive title hold the same text, while on Windows they differ. A
// test that uses the wrong one of the two would fail on Windows only.
const QString kBrowserTitle = QStringLiteral("the web browser");
const QString kBrowserMissing = QStringLiteral("Sorry, I can't find the web browser");
const QString kUpdatingTitle = QStringLiteral("Updating the web browser Information");
const QString kDriveTitle = QStringLiteral("the web browser");
const QString kRemovalText = QStringLiteral(
    "The following folders have been generated when running the web browser\n"
    "If you are not going to use them, you can remove them.");
#endif

// Provides a program folder with recorded sheet folders and a prompt. GoogleTest builds a new
// fixture object for each test, so message counts start from zero.
class RemoveHtml : public ::testing::Test {
protected:
    QString program() const { return dir.path(QStringLiteral("prog")); }
    // Creates the folder below the program folder, parents included, and returns its full path,
    // the form in which the dialog receives recorded folders. Passing false leaves the folder
    // empty, a case the removal treats differently.
    QString sheet(const char* relative, bool with_files = true) {
        const QString folder = QDir(program()).filePath(QString::fromLatin1(relative));
        QDir().mkpath(folder);
        if (with_files) {
            QFile f(folder + QStringLiteral("/SHEET.HTM"));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return folder;
    }
    // Reads the rows in display order, so comparisons also check the order and not just the
    // contents.
    QStringList entries(SheetRemovalDialog& w) {
        QStringList out;
        auto* list = child<QListWidget>(w, "folder_list");
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    test::TempFiles dir;
    ScriptedPrompt prompt;
};

TEST_F(RemoveHtml, listsEachFolderOnceAndRemovesTheSelectedOne) {
    const QString a = sheet("ACME/SHEET_1"), b = sheet("ACME/SHEET_2"),
                  c = sheet("NoCustomer/SHEET_1");
    // Folder a is recorded twice on purpose; the list must show it once, at its first position.
    const QStringList recorded{a, b, a, c};
    SheetRemovalDialog w(recorded, program(), prompt);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Remove HTML Files"));
    EXPECT_EQ(child<QLabel>(w, "message_label")->text(), kRemovalText);
    EXPECT_EQ(entries(w), (QStringList{a, b, c}));

    // No row has been selected yet, so the click ends in a message and removes nothing.
    child<QPushButton>(w, "remove_button")->click();
    // An ASSERT rather than an EXPECT, because the lines below index the first message and would
    // read past the end of an empty list.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Remove Html Code"));
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("You must select an item from the list."));
    EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Information);

    // Row 1 of a, b, c is b. After its removal a and c remain, and the current row is expected to
    // be 0.
    child<QListWidget>(w, "folder_list")->setCurrentRow(1);
    child<QPushButton>(w, "remove_button")->click();
    EXPECT_EQ(entries(w), (QStringList{a, c}));
    EXPECT_FALSE(QDir(b).exists());
    EXPECT_TRUE(QDir(a).exists());
    EXPECT_EQ(child<QListWidget>(w, "folder_list")->currentRow(), 0);
    // Still the one message from the earlier click: a successful removal reports nothing.
    EXPECT_EQ(prompt.messages().size(), 1u);
}

TEST_F(RemoveHtml, removeAllRemovesEveryFolderAndCloses) {
    const QString a = sheet("ACME/SHEET_1"), b = sheet("ACME/SHEET_2");
    const QStringList recorded{a, b};
    SheetRemovalDialog w(recorded, program(), prompt);
    w.show();
    child<QPushButton>(w, "remove_all_button")->click();
    EXPECT_FALSE(w.isVisible());
    // The customer folder was never in the recorded list; it goes because its last sheet folder
    // went.
    EXPECT_FALSE(QDir(program() + QStringLiteral("/ACME")).exists());
    EXPECT_EQ(entries(w), (QStringList{a, b}));  // the entries stay
    EXPECT_TRUE(prompt.messages().empty());
}

// A link planted in a recorded folder is named to the user; the click ends
// there and nothing is removed through it.
TEST_F(RemoveHtml, aLinkEndsTheClickAndIsNamed) {
    const QString outside = dir.path(QStringLiteral("elsewhere"));
    QDir().mkpath(outside);
    // The file behind the link has known content, so the later comparison notices an overwrite as
    // well as a deletion.
    dir.write(QStringLiteral("elsewhere/SHEET.HTM"), "precious");
    QDir().mkpath(program() + QStringLiteral("/ACME"));
    const QString link = program() + QStringLiteral("/ACME/SHEET_1");
    ASSERT_TRUE(QFile::link(outside, link));
    const QString full = sheet("ACME/SHEET_2");
    // The link is first in the list. If the click carried on after the refusal, the ordinary
    // folder behind it would be gone.
    SheetRemovalDialog w({link, full}, program(), prompt);
    w.show();
    child<QPushButton>(w, "remove_all_button")->click();
    // The refusal keeps the window open, unlike a complete Remove All, which closes it.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(QDir(full).exists());
    EXPECT_EQ(dir.read(QStringLiteral("elsewhere/SHEET.HTM")), QByteArray("precious"));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Remove Html Code"));
    EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Error);
    // The message has three parts separated by carriage returns: the recorded folder, the path of
    // the link, and the reason. Both paths are the same here because the recorded folder is itself
    // the link.
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("The folder ") + link + QStringLiteral(" was not removed.\r") + link +
                  QStringLiteral("\rIt is a symbolic link; nothing is written or removed through "
                                 "a link."));
    EXPECT_EQ(prompt.beeps(), 1);
}

TEST_F(RemoveHtml, aFolderWithoutFilesEndsTheClickQuietly) {
    const QString empty = sheet("ACME/SHEET_1", false), full = sheet("ACME/SHEET_2");
    SheetRemovalDialog w({empty, full}, program(), prompt);
    w.show();
    // A row is selected first so that the click gets past the "must select an item" message and
    // reaches the removal itself.
    child<QListWidget>(w, "folder_list")->setCurrentRow(0);
    child<QPushButton>(w, "remove_button")->click();
    EXPECT_EQ(entries(w), (QStringList{empty, full}));
    EXPECT_TRUE(QDir(empty).exists());

    // Remove All meets the empty folder first and stops without a message, so the full folder
    // after it stays and the window remains open.
    child<QPushButton>(w, "remove_all_button")->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(QDir(full).exists());  // the click ended at the first entry
    EXPECT_TRUE(prompt.messages().empty());
}

// Sets up a program folder for the settings file and an "apps" folder to browse, holding one
// subfolder, one executable and one plain text file.
class AskForExplorer : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(dir.path(QStringLiteral("prog")));
        QDir().mkpath(dir.path(QStringLiteral("apps/sub")));
        const QString exe = dir.write(QStringLiteral("apps/webview"), "#!/bin/sh\n");
        // The execute permission is what sets webview apart from notes.txt; on Unix-like systems a
        // file without it does not count as a program.
        QFile::setPermissions(
            exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        dir.write(QStringLiteral("apps/notes.txt"), "x");
    }
    // Returns the whole settings file, so its line endings and spacing are compared too.
    QString ini() const { return dir.read(QStringLiteral("prog/ExplorerPath.ini")); }
    test::TempFiles dir;
    ScriptedPrompt prompt;
};

TEST_F(AskForExplorer, showsWhatIsMissingAndStoresTheAnswer) {
    // The third argument is the folder where ExplorerPath.ini is written, the fourth the folder
    // shown first.
    LocateBrowserDialog w(kBrowserDisplayName, QStringLiteral("IEXPLORE.EXE"),
                          dir.path(QStringLiteral("prog")), dir.path(QStringLiteral("apps")),
                          prompt);
    EXPECT_EQ(w.windowTitle(), kBrowserTitle);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(child<QLabel>(w, "not_found_label")->text(), kBrowserMissing);
    EXPECT_EQ(child<QLineEdit>(w, "file_name_text")->text(), QStringLiteral("IEXPLORE.EXE"));
    const QString apps = dir.path(QStringLiteral("apps")) + QLatin1Char('/');
    EXPECT_EQ(child<QLineEdit>(w, "path_text")->text(), apps);
    auto* files = child<QListWidget>(w, "file_list");
    ASSERT_EQ(files->count(), 1);  // programs only
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("webview"));
    EXPECT_EQ(child<QListWidget>(w, "folder_list")->count(), 2);  // ".." and "sub"

    // The signal is emitted directly, which runs the dialog's handler without needing mouse events
    // or a visible window.
    emit files->itemClicked(files->item(0));
    EXPECT_EQ(child<QLineEdit>(w, "file_name_text")->text(), QStringLiteral("webview"));

    child<QPushButton>(w, "ok_button")->click();
    // The stored path keeps its trailing slash and the lines end in CR LF. The chosen name,
    // webview, replaces the IEXPLORE.EXE the dialog started with.
    EXPECT_EQ(ini(), QStringLiteral("[EXPLORER]\r\nPath = ") + apps +
                         QStringLiteral("\r\nEXE File = webview\r\n"));
    EXPECT_TRUE(prompt.messages().empty());
}

// Tab goes row by row, left to right, as the window reads.
TEST_F(AskForExplorer, tabReadsTheWindowRowByRow) {
    LocateBrowserDialog w(kBrowserDisplayName, QStringLiteral("IEXPLORE.EXE"),
                          dir.path(QStringLiteral("prog")), dir.path(QStringLiteral("apps")),
                          prompt);
    // Qt delivers keyboard focus only within an active window, so the window must be active before
    // focus is set and Tab is pressed.
    test::show_active(w);
    child<QLineEdit>(w, "path_text")->setFocus();
    // The starting field is recorded before the first key press, so five presses give the six
    // names compared below.
    QStringList order{test::focus_name()};
    for (int i = 0; i < 5; ++i) {
        test::press(Qt::Key_Tab);
        order << test::focus_name();
    }
    EXPECT_EQ(order, QStringList({"path_text", "file_name_text", "folder_list", "file_list",
                                  "drive_list", "ok_button"}));
}

TEST_F(AskForExplorer, changingFolderShowsItsProgramsAndEmptiesTheName) {
    // Starts in the empty subfolder, so the program count goes from 0 to 1 once the ".." entry
    // leads up to "apps".
    LocateBrowserDialog w(kBrowserDisplayName, QStringLiteral("IEXPLORE.EXE"),
                          dir.path(QStringLiteral("prog")), dir.path(QStringLiteral("apps/sub")),
                          prompt);
    EXPECT_EQ(child<QListWidget>(w, "file_list")->count(), 0);
    auto* folders = child<QListWidget>(w, "folder_list");
    ASSERT_EQ(folders->item(0)->text(), QStringLiteral(".."));
    emit folders->itemActivated(folders->item(0));
    EXPECT_EQ(w.current_folder(), dir.path(QStringLiteral("apps")));
    EXPECT_EQ(child<QLineEdit>(w, "path_text")->text(), dir.path(QStringLiteral("apps/")));
    // The name given at construction must not survive the change of folder, since it would be
    // paired with a path it was not chosen in.
    EXPECT_TRUE(child<QLineEdit>(w, "file_name_text")->text().isEmpty());
    EXPECT_EQ(child<QListWidget>(w, "file_list")->count(), 1);
}

TEST_F(AskForExplorer, aSettingsFileThatCannotBeWrittenIsTold) {
    // The program folder is missing: nothing can be written there.
    LocateBrowserDialog w(kBrowserDisplayName, QStringLiteral("x"),
                          dir.path(QStringLiteral("gone")), dir.path(QStringLiteral("apps")),
                          prompt);
    w.show();
    child<QPushButton>(w, "ok_button")->click();
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, kUpdatingTitle);
    // The fixed text, then why it failed.
    const QString text = prompt.messages()[0].text;
    // Only this opening is compared exactly; the reason after it is checked just for being
    // present, by the length comparison.
    const QString fixed = QStringLiteral(
        "Error updating ExplorerPath.ini file.\rPlease, check that ExplorerPath.ini "
        "file is in the Quayline directory.\r");
    EXPECT_TRUE(text.startsWith(fixed)) << text.toStdString();
    EXPECT_GT(text.size(), fixed.size());
    EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompt.beeps(), 1);
    // OK closes the window even though the settings could not be written; the user learns of it
    // from the message.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(AskForExplorer, aDriveThatCannotBeReadIsTold) {
    LocateBrowserDialog w(kBrowserDisplayName, QStringLiteral("x"),
                          dir.path(QStringLiteral("prog")), dir.path(QStringLiteral("apps")),
                          prompt);
    // A folder that does not exist plays the unreadable drive. After the error the dialog must
    // still be at the folder it showed before.
    w.change_drive(dir.path(QStringLiteral("no-such-drive")));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, kDriveTitle);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Device not ready."));
    EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Error);
    EXPECT_EQ(w.current_folder(), dir.path(QStringLiteral("apps")));
}

}  // namespace
}  // namespace quayline
