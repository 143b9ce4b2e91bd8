/*
 * Tests the dialogs that choose a link and use it. Each dialog works on a shared AppState and
 * passes its commands to a LinkFlow, which talks to a simulated base through a fake port, to a
 * recording keyboard connection or, in the last test, to a base process over Qt's serial port.
 * Clicks run a command to its end before they return, so the tests then read the state, the
 * prompt's messages and the widgets. A test sets up the link and the state before it builds the
 * dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "core/cfg_file.h"
#include "core/param_table.h"
#include "link/communications_dialog.h"
#include "link/fake_base_port.h"
#include "link/keyboard_notice_dialog.h"
#include "link/link_parameters_dialog.h"
#include "link/qt_serial_port.h"
#include "link/recording_connection.h"
#include "link/serial_connection.h"
#include "link/system_command_dialog.h"
#include "support/basesim_process.h"
#include "support/keys.h"
#include "support/recording_actions.h"
#include "support/scripted_prompt.h"
#include "support/temp_files.h"
#include "support/widgets.h"
#include "support/window_layout.h"
#include "toolkit/progress_panel.h"

namespace quayline {
namespace {

using test::FakeBasePort;

using test::child;

using test::click;

// Where the communications dialog leads, recorded.
struct CommunicationsLog : CommunicationsDialog::Host {
    void open_link_parameters() override { ++link_dialogs; }
    int link_dialogs = 0;
};

// Gives port n the name devn, so a test can tell which port a device text belongs to.
DeviceResolver devices() {
    return [](int n) { return QStringLiteral("dev%1").arg(n); };
}

// Later members are built from earlier ones: the port from the base, the serial connection from
// the port and the settings, the flow from nearly all of them. Members are constructed in the
// order they are declared, so that order has to stay.
class LinkDialogs : public ::testing::Test {
protected:
    LinkDialogs() : port(base) {}
    void load_defaults() {
        const auto cells = default_configuration();
        for (int i = 0; i < kDefaultCfgSize; ++i) {
            // All three copies get the same cells, as after a load: there are no edits against the
            // file or the base until a test makes one.
            state.cfg_image.set(i, cells[i]);
            state.cfg_file_copy.set(i, cells[i]);
            state.cfg_base_copy.set(i, cells[i]);
        }
        state.cfg_size = kDefaultCfgSize;
        state.cfg_loaded = true;
    }

    AppState state;
    ScriptedPrompt prompt;
    BaseSimulator base;
    FakeBasePort port;
    HeadlessFlowHost host;
    SerialConnection serial{port, state.link_settings, devices(), {1, 400, 300}};
    test::RecordingConnection keyboard;
    LinkFlow link{state, prompt, host, serial, keyboard, {1, 1, 1}};
    CommunicationsLog comm_host;
};

TEST_F(LinkDialogs, communicationsButtonsFollowTheLink) {
    // Load needs a link, which is a port other than 0 or the keyboard. Save needs a loaded
    // configuration as well, and the reset button shows only with the keyboard. Row two has port 2
    // but nothing loaded, so it offers Load and no Save.
    const struct {
        int port;
        int keyboard;
        bool loaded;
        bool load, save, reset;
    } cases[] = {
        {0, 0, true, false, false, false},
        {2, 0, false, true, false, false},
        {2, 0, true, true, true, false},
        {0, 1, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "port " << c.port << " keyboard " << c.keyboard);
        state.link_settings.port = static_cast<std::int16_t>(c.port);
        state.link_kind = static_cast<LinkKind>(c.keyboard);
        state.cfg_loaded = c.loaded;
        // A new dialog for each row, built after the state is set.
        CommunicationsDialog dialog(state, link, comm_host);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("COMUNICATIONS"));
        EXPECT_EQ(child(dialog, "load_button")->isEnabled(), c.load);
        EXPECT_EQ(child(dialog, "save_button")->isEnabled(), c.save);
        // The dialog is not shown, so isVisible() would be false in each row. isVisibleTo() tells
        // whether the button would show along with the dialog.
        EXPECT_EQ(child(dialog, "reset_base_button")->isVisibleTo(&dialog), c.reset);
        EXPECT_TRUE(child(dialog, "link_parameters_button")->isEnabled());
        EXPECT_TRUE(child(dialog, "ok_button")->isEnabled());
    }
}

TEST_F(LinkDialogs, communicationsLoadsAndThenOffersTheSave) {
    state.link_settings.port = 1;
    CommunicationsDialog dialog(state, link, comm_host);
    EXPECT_FALSE(child(dialog, "save_button")->isEnabled());
    // Declared before the subscription, so the list outlives the callback that writes to it.
    std::vector<StateChange> heard;
    const StateSubscription hearing =
        state.listeners.subscribe([&](StateChange change) { heard.push_back(change); });
    click(dialog, "load_button");
    EXPECT_EQ(heard, std::vector{StateChange::LoadedFromBase});  // the main window hears it
    EXPECT_TRUE(state.cfg_loaded);
    EXPECT_EQ(state.cfg_size, kDefaultCfgSize);
    // The same dialog must offer the save as soon as the load has succeeded, without being opened
    // again.
    EXPECT_TRUE(child(dialog, "save_button")->isEnabled());
    // The progress group is put away again once the load is over.
    EXPECT_FALSE(child<QGroupBox>(dialog, "p3d_barraload")->isVisibleTo(&dialog));

    click(dialog, "ok_button");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(LinkDialogs, communicationsReportsAPortInUse) {
    state.link_settings.port = 3;
    port.open_error = PortOpenError::AlreadyOpen;
    CommunicationsDialog dialog(state, link, comm_host);
    click(dialog, "load_button");
    ASSERT_EQ(prompt.messages().size(), 1u);
    // The number in the message comes from the chosen port: 3 gives COM3.
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("Sorry, COM3 already opened.\rPlease, close all aplications that are "
                             "using this port."));
    // The user can close the other program and try again from here; nothing went out on the line
    // in the failed attempt.
    EXPECT_TRUE(child(dialog, "load_button")->isEnabled());
    EXPECT_TRUE(port.sent.isEmpty());
}

TEST_F(LinkDialogs, keyboardLinkNeedsNoSerialPort) {
    state.link_kind = LinkKind::Keyboard;
    // An attempt to open the serial port would now fail and leave a message, so the empty prompt
    // below shows that the keyboard link does without it.
    port.open_error = PortOpenError::InvalidPort;
    test::RecordingConnection keyboard_link;
    LinkFlow with_keyboard(state, prompt, host, serial, keyboard_link);
    CommunicationsDialog dialog(state, with_keyboard, comm_host);
    click(dialog, "load_button");
    click(dialog, "reset_base_button");
    EXPECT_EQ(keyboard_link.asked,
              (std::vector<LinkOperation>{LinkOperation::Load, LinkOperation::Reset}));
    EXPECT_TRUE(prompt.messages().empty());
    // The recording connection notes the operation but brings no settings, so nothing may count as
    // loaded.
    EXPECT_FALSE(state.cfg_loaded);
}

TEST_F(LinkDialogs, progressShowsInSpaceTheDialogAlreadyHas) {
    // With a configuration loaded and the keyboard as link, the three commands of the table are
    // enabled.
    load_defaults();
    state.link_kind = LinkKind::Keyboard;
    test::PausingConnection pausing;
    LinkFlow flow(state, prompt, host, serial, pausing, {1, 1, 1});
    CommunicationsDialog comm(state, flow, comm_host);
    SystemCommandDialog system(state, prompt, flow);
    const struct {
        QDialog* dialog;
        const char* command;
    } cases[] = {
        {&comm, "load_button"}, {&comm, "save_button"}, {&system, "return_to_default_button"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        c.dialog->show();
        const std::string before = test::window_layout(*c.dialog);
        std::string during;
        bool shown = false;
        // Runs in the middle of the command, the one moment at which the progress group can be
        // seen. If it did not run, shown would stay false and the case would fail.
        pausing.during = [&] {
            shown = child<QGroupBox>(*c.dialog, "p3d_barraload")->isVisible();
            during = test::window_layout(*c.dialog);
        };
        click(*c.dialog, c.command);
        EXPECT_TRUE(shown);
        // The dialog must not move or resize anything when the progress appears, nor when it goes.
        EXPECT_EQ(during, before);
        EXPECT_EQ(test::window_layout(*c.dialog), before);
        c.dialog->hide();
    }
}

TEST_F(LinkDialogs, systemCommandButtonsNeedALink) {
    load_defaults();
    {
        // The state has port 0 and no keyboard link yet. The scope closes this dialog before the
        // link changes, and the next one is built with the link in place.
        SystemCommandDialog dialog(state, prompt, link);
        EXPECT_FALSE(child(dialog, "version_button")->isEnabled());
        EXPECT_FALSE(child(dialog, "return_to_default_button")->isEnabled());
    }
    state.link_kind = LinkKind::Keyboard;
    SystemCommandDialog dialog(state, prompt, link);
    EXPECT_TRUE(child(dialog, "version_button")->isEnabled());
    EXPECT_TRUE(child(dialog, "return_to_default_button")->isEnabled());
}

TEST_F(LinkDialogs, systemCancelUndoesTheBeeperButKeepsReceivedDefaults) {
    load_defaults();
    state.link_settings.port = 1;
    // Bit 0x02 of cell 0x2E holds the beeper setting, and XOR with 0x02 flips it alone: 0x06 would
    // become 0x04. The test works from whatever the default cell holds.
    const int beeper = state.cfg_image.value(0x2E);
    {
        SystemCommandDialog dialog(state, prompt, link);
        auto* active = child<QRadioButton>(dialog, "beeper_option_1");
        auto* inactive = child<QRadioButton>(dialog, "beeper_option_0");
        (beeper & 0x02 ? inactive : active)->click();
        // The click reaches the image at once, before OK, so Cancel has to put the old value back.
        EXPECT_EQ(state.cfg_image.value(0x2E), beeper ^ 0x02);
        click(dialog, "cancel_button");
        EXPECT_EQ(state.cfg_image.value(0x2E), beeper);
    }
    // The base holds an edited image; its defaults come back, Cancel keeps them.
    state.cfg_image.set(0x2E, beeper ^ 0x02);
    // A second edited cell, outside this dialog's own setting, shows whether the whole image is
    // replaced by the defaults.
    state.cfg_image.set(0x10, 0x5A);
    SystemCommandDialog dialog(state, prompt, link);
    click(dialog, "return_to_default_button");
    EXPECT_EQ(prompt.messages().back().title, QStringLiteral("Return to Default"));
    EXPECT_EQ(state.cfg_image.value(0x2E), beeper);
    // The buttons must follow the received cell, not the flipped one they showed when the dialog
    // opened.
    EXPECT_EQ(child<QRadioButton>(dialog, beeper & 0x02 ? "beeper_option_1" : "beeper_option_0")
                  ->isChecked(),
              true);
    EXPECT_TRUE(child(dialog, "cancel_button")->isEnabled());
    // The dialog opened with the beeper flipped. Going back to that value would undo part of the
    // received defaults, so after a return to default Cancel has to keep what came from the base.
    click(dialog, "cancel_button");
    EXPECT_EQ(state.cfg_image.value(0x2E), beeper);
    EXPECT_EQ(state.cfg_image.value(0x10), default_configuration()[0x10]);
}

TEST_F(LinkDialogs, arrowKeysChooseTheBeeperRoundTheGroup) {
    load_defaults();
    state.link_settings.port = 1;
    const int beeper = state.cfg_image.value(0x2E);
    SystemCommandDialog dialog(state, prompt, link);
    // Key presses go to the focused widget of the active window, so the dialog has to be shown and
    // active first.
    test::show_active(dialog);
    const char* chosen = beeper & 0x02 ? "beeper_option_1" : "beeper_option_0";
    const char* other = beeper & 0x02 ? "beeper_option_0" : "beeper_option_1";
    child<QWidget>(dialog, chosen)->setFocus(Qt::TabFocusReason);
    // Down moves the focus and chooses in one step. With two options, one of the two presses has
    // to pass the end of the group and come round to its start, whichever option was chosen at
    // first.
    test::press(Qt::Key_Down);
    EXPECT_EQ(test::focus_name(), QLatin1String(other));
    EXPECT_TRUE(child(dialog, other)->isChecked());
    EXPECT_EQ(state.cfg_image.value(0x2E), beeper ^ 0x02);
    test::press(Qt::Key_Down);
    EXPECT_TRUE(child(dialog, chosen)->isChecked());
    EXPECT_EQ(state.cfg_image.value(0x2E), beeper);
}

TEST_F(LinkDialogs, versionBoxShowsTheText) {
    load_defaults();
    state.link_settings.port = 1;
    SystemCommandDialog dialog(state, prompt, link);
    click(dialog, "version_button");
    const auto last = prompt.messages().back();
    EXPECT_EQ(last.title, QStringLiteral("VERSION"));
    // The simulated base runs with its default options, so a fresh set of them supplies the
    // expected text.
    EXPECT_EQ(last.text, BaseSimOptions{}.version_text);
    EXPECT_EQ(last.icon, PromptIcon::Information);
    EXPECT_TRUE(child(dialog, "ok_button")->isEnabled());

    // A base with an empty version text (STX, then ETX): no box at all.
    prompt.clear();
    // The answer contains zero bytes, so its length is given; without it the array would end
    // before the first byte. This responder now answers in place of the base's own version text.
    port.responder = [](const QByteArray&) { return QByteArray("\x00\x02\x00\x03", 4); };
    click(dialog, "version_button");
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_TRUE(child(dialog, "version_button")->isEnabled());
}

// Controls are off while the base answers; the focus must come back to the
// button pressed, so a second Enter repeats it instead of pressing the next
// one ("Return to default" after "Prom Version" reset the base).
TEST_F(LinkDialogs, theFocusStaysOnTheSystemCommandPressed) {
    load_defaults();
    state.link_settings.port = 1;
    SystemCommandDialog dialog(state, prompt, link);
    test::show_active(dialog);
    for (const char* pressed : {"version_button", "return_to_default_button"}) {
        // The focus is set once for each button. The second key press relies on the focus still
        // being there after the first command, which is the behaviour under test.
        child<QWidget>(dialog, pressed)->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            // Each key press must bring exactly one box, so the record starts empty each time.
            prompt.clear();
            test::press(key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : "");
            ASSERT_EQ(prompt.messages().size(), 1u) << pressed;
            EXPECT_EQ(prompt.messages()[0].title, QLatin1String(pressed) == "version_button"
                                                      ? QStringLiteral("VERSION")
                                                      : QStringLiteral("Return to Default"));
            EXPECT_EQ(test::focus_name(), QLatin1String(pressed));
        }
    }
}

TEST_F(LinkDialogs, theFocusStaysOnTheCommunicationsButtonPressed) {
    state.link_settings.port = 1;
    CommunicationsDialog dialog(state, link, comm_host);
    test::show_active(dialog);
    child<QWidget>(dialog, "load_button")->setFocus(Qt::TabFocusReason);
    test::press(Qt::Key_Return);
    EXPECT_TRUE(state.cfg_loaded);
    // The load enables Save as well, but the focus must stay on the button that was pressed.
    EXPECT_EQ(test::focus_name(), QStringLiteral("load_button"));
}

// Adds the link parameters dialog to the fixture. A test calls make() before choose(), and calls
// it again for a dialog with a fresh result; the callback counts the notices asked for.
class LinkDialogRs232 : public LinkDialogs {
protected:
    LinkParametersDialog* make() {
        // The fixture owns the dialog. A later call destroys the previous one, so pointers to it
        // or its widgets do not outlast that call.
        dialog = std::make_unique<LinkParametersDialog>(state, prompt, port, devices(),
                                                        [this] { ++notices; });
        return dialog.get();
    }
    void choose(int entry) {
        auto* list = child<QTreeWidget>(*dialog, "port_list");
        // Making an entry current is what selects the port: entry 0 is None, and entry n is COMn.
        list->setCurrentItem(list->topLevelItem(entry));
    }
    // Destroyed before the state, prompt and port of the base class, to which it is connected.
    std::unique_ptr<LinkParametersDialog> dialog;
    int notices = 0;
};

TEST_F(LinkDialogRs232, listShowsEachPortWithItsDevice) {
    state.link_settings.port = 2;
    make();
    auto* list = child<QTreeWidget>(*dialog, "port_list");
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("None"));
    EXPECT_EQ(list->topLevelItem(4)->text(0), QStringLiteral("COM4:"));
    EXPECT_EQ(list->topLevelItem(4)->text(1), QStringLiteral("dev4"));
    // The chosen port is marked from the start: port 2 is entry 2, as None takes entry 0.
    EXPECT_TRUE(list->topLevelItem(2)->isSelected());
    // All five entries in sight at once, with no scroll bar.
    dialog->show();
    // Needs the shown dialog, since the scroll bar and the item rectangles are settled by its
    // layout.
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->topLevelItem(i))))
            << i;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Link Parameters"));
}

// The arrow keys move on from the chosen port, not from the top of the list.
TEST_F(LinkDialogRs232, theArrowKeysMoveOnFromTheChosenPort) {
    state.link_settings.port = 1;
    make();
    test::show_active(*dialog);
    child<QTreeWidget>(*dialog, "port_list")->setFocus();
    test::press(Qt::Key_Down);
    // From port 1, Down gives 2 and two steps up give 0. Starting at the top of the list, Down
    // would have given 1.
    EXPECT_EQ(state.link_settings.port, 2);
    test::press(Qt::Key_Up);
    test::press(Qt::Key_Up);
    EXPECT_EQ(state.link_settings.port, 0);
}

TEST_F(LinkDialogRs232, okKeepsAWorkingPortAndRefusesABrokenOne) {
    make();
    // None is accepted without a port to try.
    choose(0);
    click(*dialog, "ok_button");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    make();
    choose(3);
    port.open_error = PortOpenError::InvalidPort;
    click(*dialog, "ok_button");
    // The dialog is new, so its result cannot be left over from the accepted one above.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("RS232 - Error"));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("Port not available or parameters not valid.Review configuration"));
    // A refused port stays chosen and the dialog stays in use, so the same choice can be tried
    // again below once the port works.
    EXPECT_EQ(state.link_settings.port, 3);

    port.open_error = PortOpenError::None;
    click(*dialog, "ok_button");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // OK opens the port only to try it and must close it again, or the next transfer would find it
    // in use.
    EXPECT_FALSE(port.is_open());
    EXPECT_EQ(notices, 0);
}

TEST_F(LinkDialogRs232, cancelRestoresThePort) {
    state.link_settings.port = 1;
    make();
    choose(4);
    EXPECT_EQ(state.link_settings.port, 4);
    // The choice has already reached the settings, so Cancel must write back the port the dialog
    // opened with.
    click(*dialog, "cancel_button");
    EXPECT_EQ(state.link_settings.port, 1);
}

TEST_F(LinkDialogRs232, keyboardLinkClosesAndShowsTheNoticeUntilSwitchedOff) {
    state.link_kind = LinkKind::Keyboard;
    // With the keyboard as link, OK must not try the port; this error would keep the dialog from
    // being accepted.
    port.open_error = PortOpenError::InvalidPort;
    make();
    choose(2);
    click(*dialog, "ok_button");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(notices, 1);

    // The callback only counts, so the notice itself is opened here by hand.
    KeyboardNoticeDialog notice(state, prompt);
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Keyboard Transmission"));
    EXPECT_TRUE(child<QLabel>(notice, "notice_label")
                    ->text()
                    .startsWith(QStringLiteral(
                        "You have selected a transmission via Keyboard.\n\nPlease be sure")));
    child<QCheckBox>(notice, "dont_show_again_check")->setChecked(true);
    // Escape is no way out: the tick would be lost with it.
    notice.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the dialog, so the result does not depend on which widget has the focus.
    QApplication::sendEvent(&notice, &escape);
    EXPECT_TRUE(notice.isVisible());
    // Ticking the box changes nothing yet; the setting is taken over by the Accept button.
    EXPECT_TRUE(state.show_keyboard_notice);
    click(notice, "accept_button");
    EXPECT_FALSE(notice.isVisible());
    EXPECT_FALSE(state.show_keyboard_notice);

    make();
    click(*dialog, "ok_button");
    // Still one: with the notice switched off, OK on the keyboard link no longer asks for it.
    EXPECT_EQ(notices, 1);
}

// The dialogs over Qt's serial port against the simulated base.
TEST(LinkDialogsOnDevice, loadThenEditTheBeeperAndSaveItBack) {
    if (!test::BaseSimProcess::available()) GTEST_SKIP() << "no pseudo-terminals here";
    test::TempFiles dir;
    test::BaseSimProcess sim;
    const QString device =
        sim.start({QStringLiteral("--baud"), QStringLiteral("460800"), QStringLiteral("--dump"),
                   dir.path(QStringLiteral("dump.cfg"))});
    ASSERT_FALSE(device.isEmpty());
    AppState state;
    state.link_settings.port = 2;
    ScriptedPrompt prompt;
    QtSerialPort port;
    // The resolver ignores the port number and gives the simulator's device, so port 2 serves only
    // to choose a serial link.
    SerialConnection serial(port, state.link_settings, [device](int) { return device; });
    test::RecordingConnection keyboard;
    HeadlessFlowHost host;
    LinkFlow link(state, prompt, host, serial, keyboard);
    CommunicationsLog comm_host;
    {
        CommunicationsDialog comm(state, link, comm_host);
        click(comm, "load_button");
        ASSERT_TRUE(state.cfg_loaded);
    }
    const int beeper = state.cfg_image.value(0x2E);
    {
        SystemCommandDialog system(state, prompt, link);
        // Chooses the other beeper option, which flips bit 0x02 and is the one edit to save.
        child<QRadioButton>(system, beeper & 0x02 ? "beeper_option_0" : "beeper_option_1")->click();
        // Reads the version while the edit is pending, to show that the exchange does not disturb
        // it before OK keeps it.
        click(system, "version_button");
        click(system, "ok_button");
    }
    EXPECT_TRUE(changed_since_base(state));
    {
        CommunicationsDialog comm(state, link, comm_host);
        click(comm, "save_button");
    }
    // A successful save makes the image the new state of the base, so no difference is left.
    EXPECT_FALSE(changed_since_base(state));
    // One box for the whole sequence: the load and the save over the serial link end without a
    // message.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("VERSION"));
    // Stopped before the dump is read, so that the file holds the memory as the save left it.
    sim.stop();
    const auto dumped = read_cfg_file(dir.path(QStringLiteral("dump.cfg")));
    ASSERT_TRUE(dumped.ok());
    // Guards the lookup of cell 0x2E against a shorter file.
    ASSERT_GT(dumped->cells.size(), 0x2Eu);
    EXPECT_EQ(dumped->cells[0x2E], beeper ^ 0x02);
}

}  // namespace
}  // namespace quayline
