/*
 * Drives the interface dialog through its widgets, found by object name, and checks both what they
 * show and what lands in the configuration cells. The dialog works directly on the fixture's
 * state: a click changes a cell at once, OK keeps the change and Cancel puts the old values back.
 * Cells that matter to a test are set before the dialog is built, since building it reads them and
 * may rewrite cell 18.
 */
#include "catalogue/interface_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <functional>

#include "support/keys.h"
#include "support/scripted_prompt.h"
#include "support/state_fixtures.h"
#include "support/widgets.h"

namespace quayline {
namespace {

using test::checked;
using test::child;
using test::choose;
using test::click;
using test::press;

// Does what the terminal catalogue does on OK: cell 0 and terminal_name.
class FakeCatalogue : public TerminalCatalogueOpener {
public:
    // Runs inside open_terminal_catalogue, so its changes to the state are in place when the
    // dialog's click handler goes on.
    std::function<void()> choose;
    int opened = 0;
    void open_terminal_catalogue(QWidget*) override {
        ++opened;
        // Calling an empty std::function throws, and the Enter test opens the catalogue with no
        // choice set.
        if (choose) choose();
    }
};

class InterfaceDialogTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so changes to the cells do not carry over.
    // Tests that leave cell 0 alone run with terminal 1.
    InterfaceDialogTest() { test::load_defaults(state); }
    int cell(int address) const { return state.cfg_image.value(address); }
    static QString panel(const InterfaceDialog& d) {
        return child<QLabel>(d, "p3d_nameter")->text();
    }
    // Returns the names of the checked options, so one comparison proves that the expected option
    // is on and the other five are off.
    static std::vector<std::string> eom_options(const InterfaceDialog& d) {
        return checked(d, {"op3d_eomwedge_0", "op3d_eomwedge_1", "op3d_eomwedge_2",
                           "op3d_eomwedge_3", "op3d_eomwedge_4", "op3d_eomwedge_5"});
    }
    static QComboBox* keys(const InterfaceDialog& d) { return child<QComboBox>(d, "cmb_eomwedge"); }

    AppState state;
    FakeCatalogue catalogue;
};

TEST_F(InterfaceDialogTest, showsTheDesignCaptions) {
    InterfaceDialog d(state, catalogue);
    EXPECT_EQ(d.objectName(), QStringLiteral("FRM_WEDGE"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("INTERFACE PROGRAMMING"));
    const std::pair<const char*, const char*> frames[] = {
        {"frm3d_country", "Keyboard Country Type"},
        {"frm3d_endofmessage", "End of Message"},
        {"frm_caps", "Caps Lock"},
        {"frm3d_control", "Control Activation"}};
    for (const auto& [name, title] : frames)
        EXPECT_EQ(child<QGroupBox>(d, name)->title(), QLatin1String(title)) << name;
    // Two captions depend on the terminal in cell 0: the button shows its code, 1, and option 3
    // reads "LF" where the USB wedge has "BS".
    const std::pair<const char*, const char*> buttons[] = {
        {"op3d_country_0", "US"},
        {"op3d_country_7", "Belgian"},
        {"op3d_eomwedge_0", "None"},
        {"op3d_eomwedge_3", "LF"},
        {"op3d_eomwedge_5", "Field Exit"},
        {"opt3d_caps_0", "Not Active"},
        {"opd3d_crtl_char_1", "Active"},
        {"chk3d_autocaps", "Auto Caps Lock Detection"},
        {"chk3d_keypadnum", "Keypad Numeric"},
        {"chk3d_altmode", "'ALT' mode"},
        {"cmd_spc_layout", "Custom Layout"},
        {"cmd_terminal", "&Terminal Type : 1"},
        {"CMD_OK_WEDGE", "&OK"},
        {"CMD_CANCEL_WEDGE", "&Cancel"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(child(d, name)->text(), QLatin1String(caption)) << name;
    EXPECT_FALSE(child(d, "cmd_spc_layout")->isEnabled());
    EXPECT_EQ(keys(d)->count(), 45);
}

TEST_F(InterfaceDialogTest, endOfMessageOptionsAndKeyList) {
    // Terminal 12 has the options and the key list, but not the automatic caps lock detection
    // checked at the end. The default key is ENTER, number 6, so opening stores 0x80 | 6 = 0x86.
    state.cfg_image.set(0, 12);
    InterfaceDialog d(state, catalogue);
    EXPECT_EQ(eom_options(d), std::vector<std::string>{"op3d_eomwedge_1"});
    EXPECT_EQ(keys(d)->currentText(), QStringLiteral("ENTER"));
    EXPECT_EQ(cell(18), 0x86);  // opening writes the key back with bit 7

    click(d, "op3d_eomwedge_3");
    EXPECT_EQ(cell(18), 0x8A);
    EXPECT_EQ(keys(d)->currentText(), QStringLiteral("LINE FEED"));
    // Index 0 is a real key, RIGHT ARROW, stored as 0x80. Bit 7 keeps it apart from "None", which
    // is 0x00.
    choose(d, "cmb_eomwedge", 0);
    EXPECT_EQ(cell(18), 0x80);
    EXPECT_TRUE(eom_options(d).empty());
    // Key 16 is 0x10, stored as 0x90. It has an option, so the choice in the list also checks that
    // option.
    choose(d, "cmb_eomwedge", 16);
    EXPECT_EQ(cell(18), 0x90);
    EXPECT_EQ(eom_options(d), std::vector<std::string>{"op3d_eomwedge_5"});
    choose(d, "cmb_eomwedge", 8);  // BACK SPACE has no option here
    EXPECT_EQ(cell(18), 0x88);
    EXPECT_TRUE(eom_options(d).empty());
    // "None" clears bit 7 along with the key number, and the list is left with no selection.
    click(d, "op3d_eomwedge_0");
    EXPECT_EQ(cell(18), 0x00);
    EXPECT_EQ(keys(d)->currentIndex(), -1);

    // The option's number is not what the cell holds: option 3 is stored as 1.
    click(d, "op3d_country_3");
    EXPECT_EQ(cell(1), 1);
    // Caps lock is bit 0x01 and control characters bit 0x10. The remaining 0x02 of 0x13 belongs to
    // neither and must survive both clicks.
    click(d, "opt3d_caps_1");
    click(d, "opd3d_crtl_char_1");
    EXPECT_EQ(cell(46), 0x13);
    // Keypad numeric adds 0x08 and ALT mode 0x10, which makes 0x18.
    click(d, "chk3d_keypadnum");
    click(d, "chk3d_altmode");
    EXPECT_EQ(cell(43), 0x18);
    EXPECT_FALSE(child(d, "chk3d_autocaps")->isEnabled());
}

TEST_F(InterfaceDialogTest, groupsFollowTheTerminal) {
    struct Case {
        int terminal;
        bool rs485;
        QString panel;
        bool terminal_button, country, options, list, caps, autocaps;
    };
    // The USB wedge, 253, keeps the country and the options but loses the key list. The last row
    // uses code 12, which would enable most groups by itself, so it shows that RS485 mode wins
    // over the code.
    const Case cases[] = {
        {1, false, "", true, true, true, true, true, true},
        {253, false, "USB WEDGE", true, true, true, false, false, false},
        {255, false, "RS232 OUTPUT", true, false, false, false, false, false},
        {16, false, "WAND EMULATION AS READ", true, false, false, false, false, false},
        {12, true, "RS485 MASTER/SLAVE", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminal);
        state.cfg_image.set(0, c.terminal);
        state.rs485_mode = c.rs485;
        // Codes with a fixed name, such as USB WEDGE, overwrite terminal_name. Clearing it keeps
        // one row's name out of the next.
        state.terminal_name.clear();
        InterfaceDialog d(state, catalogue);
        EXPECT_EQ(panel(d), c.panel);
        EXPECT_EQ(child(d, "cmd_terminal")->isEnabled(), c.terminal_button);
        EXPECT_EQ(child(d, "op3d_country_0")->isEnabled(), c.country);
        EXPECT_EQ(child(d, "op3d_eomwedge_1")->isEnabled(), c.options);
        EXPECT_EQ(keys(d)->isEnabled(), c.list);
        for (const char* name :
             {"opt3d_caps_0", "opd3d_crtl_char_0", "chk3d_keypadnum", "chk3d_altmode"})
            EXPECT_EQ(child(d, name)->isEnabled(), c.caps) << name;
        EXPECT_EQ(child(d, "chk3d_autocaps")->isEnabled(), c.autocaps);
        click(d, "CMD_OK_WEDGE");
    }
}

TEST_F(InterfaceDialogTest, usbWedgeHasBackSpaceInPlaceOfLineFeed) {
    state.cfg_image.set(0, 253);
    InterfaceDialog d(state, catalogue);
    EXPECT_EQ(child(d, "op3d_eomwedge_3")->text(), QStringLiteral("BS"));
    // isVisibleTo tells whether the option would show once the dialog does. isVisible is false for
    // any child of a dialog not on screen, so it would prove nothing.
    EXPECT_FALSE(child(d, "op3d_eomwedge_5")->isVisibleTo(&d));
    EXPECT_EQ(child(d, "cmd_terminal")->text(), QStringLiteral("&Terminal Type"));
    click(d, "op3d_eomwedge_3");
    EXPECT_EQ(cell(18), 0x88);
    EXPECT_EQ(keys(d)->currentText(), QStringLiteral("BACK SPACE"));
}

TEST_F(InterfaceDialogTest, autoCapsLockTakesTheCapsLockChoiceAway) {
    InterfaceDialog d(state, catalogue);  // terminal 1
    EXPECT_TRUE(child(d, "opt3d_caps_0")->isEnabled());
    click(d, "chk3d_autocaps");
    EXPECT_EQ(cell(43), 0x40);
    EXPECT_FALSE(child(d, "opt3d_caps_0")->isEnabled());
    EXPECT_FALSE(child(d, "opt3d_caps_1")->isEnabled());
    // The second click unchecks the box: bit 0x40 goes and the caps lock choice can be used again.
    click(d, "chk3d_autocaps");
    EXPECT_EQ(cell(43), 0x00);
    EXPECT_TRUE(child(d, "opt3d_caps_1")->isEnabled());
}

TEST_F(InterfaceDialogTest, cancelAfterTheCatalogueRestoresTerminalAndName) {
    state.cfg_image.set(0, 12);
    // LINE FEED with bit 7 already set, so the rewrite on opening changes nothing and the final
    // comparison covers the user's edits alone.
    state.cfg_image.set(18, 0x8A);
    state.terminal_name = QStringLiteral("HP 700/60");
    const ConfigImage before = state.cfg_image;
    // The name given here does not last: code 253 has a fixed name, which replaces KD300 in the
    // panel and in the state.
    catalogue.choose = [this] {
        state.cfg_image.set(0, 253);
        state.terminal_name = QStringLiteral("KD300");
    };
    InterfaceDialog d(state, catalogue);
    EXPECT_EQ(panel(d), QStringLiteral("HP 700/60"));
    // An edit made before the catalogue opens, so Cancel has to undo the dialog's own change as
    // well as the catalogue's.
    click(d, "op3d_country_1");
    click(d, "cmd_terminal");
    EXPECT_EQ(catalogue.opened, 1);
    EXPECT_EQ(panel(d), QStringLiteral("USB WEDGE"));
    EXPECT_EQ(state.terminal_name, QStringLiteral("USB WEDGE"));
    EXPECT_EQ(child(d, "cmd_terminal")->text(), QStringLiteral("&Terminal Type"));
    EXPECT_FALSE(keys(d)->isEnabled());
    // LINE FEED has no option with the USB wedge: the list shows it.
    EXPECT_TRUE(eom_options(d).empty());
    EXPECT_EQ(keys(d)->currentText(), QStringLiteral("LINE FEED"));

    click(d, "CMD_CANCEL_WEDGE");
    // Comparing the whole image covers the terminal, the country and the key together. The name
    // lives outside the image and needs its own check.
    EXPECT_EQ(state.cfg_image, before);
    EXPECT_EQ(state.terminal_name, QStringLiteral("HP 700/60"));
}

// Enter presses the button with the focus; on any other control it is OK.
TEST_F(InterfaceDialogTest, enterPressesTheFocusedButtonElseOk) {
    struct Case {
        const char* focus;
        bool closes;
        QDialog::DialogCode result;
        bool keeps_the_change;
        int catalogue_opened;
    };
    // In the last row the button opens the catalogue and the dialog stays open, so the country is
    // still changed and the result is not looked at.
    const Case cases[] = {{"CMD_CANCEL_WEDGE", true, QDialog::Rejected, false, 0},
                          {"op3d_country_3", true, QDialog::Accepted, true, 0},
                          {"chk3d_altmode", true, QDialog::Accepted, true, 0},
                          {"cmd_terminal", false, QDialog::Rejected, true, 1}};
    for (const Case& c : cases) {
        // The rows share one state, and an accepted row leaves its country behind. Without the
        // reset the next click would change nothing and the ASSERT_NE below would fail.
        test::load_defaults(state);
        const int before = cell(1);
        catalogue.opened = 0;
        InterfaceDialog d(state, catalogue);
        // Keyboard focus works only in an active window, and the key press below names no widget
        // to receive it.
        test::show_active(d);
        click(d, "op3d_country_3");
        const int chosen = cell(1);
        ASSERT_NE(chosen, before);
        // Set after the click, which can move the focus itself.
        child<QWidget>(d, c.focus)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        EXPECT_EQ(d.isVisible(), !c.closes) << c.focus;
        if (c.closes) {
            EXPECT_EQ(d.result(), c.result) << c.focus;
        }
        EXPECT_EQ(cell(1), c.keeps_the_change ? chosen : before) << c.focus;
        EXPECT_EQ(catalogue.opened, c.catalogue_opened) << c.focus;
    }
}

TEST(TerminalCatalogueNotice, tellsThatThereIsNoCatalogue) {
    ScriptedPrompt prompt;
    TerminalCatalogueNotice notice(prompt);
    notice.open_terminal_catalogue(nullptr);
    EXPECT_EQ(prompt.beeps(), 1);
    // An ASSERT, because the lines below index the first message.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Terminal Type"));
    EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("The terminal catalogue is not available in this version.\r"
                             "The terminal code stays as it is."));
}

}  // namespace
}  // namespace quayline
