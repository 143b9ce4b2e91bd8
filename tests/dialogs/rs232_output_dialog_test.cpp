/*
 * Works the RS 232 output dialog through its controls and checks the configuration cells behind
 * them. A choice writes its cell at once, so the tests read cells right after a click; Cancel has
 * to put back what was there before the dialog opened, and OK keeps what is there. Baud rate, data
 * bits, parity and the Ack/Nak bit share cell 0x13, while Xon/Xoff is bit 0x80 of cell 0x15. The
 * keyboard tests first show and activate the dialog, because the focus decides what a key does.
 */
#include "dialogs/rs232_output_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "support/keys.h"
#include "support/state_fixtures.h"
#include "support/widgets.h"

namespace quayline {
namespace {

using test::checked;
using test::child;
using test::choose;
using test::click;
using test::press;

// gtest builds a new fixture for each test, so each starts from the default cells. The dialogs
// work on this state and are locals of the test bodies, so they are gone before it is.
class Rs232OutputDialogTest : public ::testing::Test {
protected:
    Rs232OutputDialogTest() { test::load_defaults(state); }
    // An empty cell reads as 0 here and cannot be told from a stored 0.
    int cell(int address) const { return state.cfg_image.value(address); }
    // True when all three controls are enabled, so false means at least one is not. isEnabled()
    // also counts a disabled parent, so it does not matter whether the controls or a panel around
    // them are switched off.
    bool ack_parameters_enabled(const Rs232OutputDialog& d) const {
        return child<QCheckBox>(d, "bel_can_check")->isEnabled() &&
               child<QComboBox>(d, "nak_retries_list")->isEnabled() &&
               child<QLabel>(d, "nak_retries_label")->isEnabled();
    }

    AppState state;
};

TEST_F(Rs232OutputDialogTest, showsTheDesignCaptions) {
    Rs232OutputDialog d(state);
    EXPECT_EQ(d.objectName(), QStringLiteral("rs232_output_dialog"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("RS 232 PARAMETERS"));
    const std::pair<const char*, const char*> panels[] = {{"baud_frame", "Baud Rate"},
                                                          {"data_bits_frame", "Data Bits"},
                                                          {"parity_frame", "Parity"},
                                                          {"handshake_frame", "Handshake"},
                                                          {"ack_nak_panel", "ACK/NAK Parameters"},
                                                          {"terminator_frame", "End of Message"}};
    for (const auto& [name, title] : panels)
        EXPECT_EQ(child<QGroupBox>(d, name)->title(), QLatin1String(title)) << name;
    // text() keeps the & that marks the shortcut letter, so the expected captions carry it.
    const std::pair<const char*, const char*> buttons[] = {
        {"baud_option_0", "38400"},
        {"baud_option_7", "300"},
        {"data_bits_option_0", "7"},
        {"parity_option_2", "None"},
        {"xon_xoff_option", "Xon/Xoff"},
        {"ack_nak_option", "Ack/Nak"},
        {"rts_cts_option", "Rts/Cts"},
        {"bel_can_check", "BEL/CAN"},
        {"cr_to_crlf_check", "CR -> CRLF"},
        {"eml_handshake_check", "EML Handshake"},
        {"terminator_default_button", "&Default"},
        {"ok_button", "&Ok"},
        {"cancel_button", "&Cancel"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(child(d, name)->text(), QLatin1String(caption)) << name;
    EXPECT_EQ(child<QLabel>(d, "nak_retries_label")->text(),
              QStringLiteral("NAK Retries for Timeout"));
    auto* retries = child<QComboBox>(d, "nak_retries_list");
    // The index in this list is the number of retries, 0 standing for no timeout, and is what goes
    // into the low bits of cell 0x2C.
    ASSERT_EQ(retries->count(), 8);
    EXPECT_EQ(retries->itemText(0), QStringLiteral("No Timeout"));
    EXPECT_EQ(retries->itemText(7), QStringLiteral("7"));
    // One entry for each code from 0 to 126; code 127 has none.
    EXPECT_EQ(child<QComboBox>(d, "terminator_list")->count(), 127);
}

TEST_F(Rs232OutputDialogTest, choicesWriteTheirCellsAtOnce) {
    Rs232OutputDialog d(state);
    // The defaults shown are those of 0x4A in cell 0x13: 2 in the low bits for 9600, 0x08 for
    // eight data bits, 0x40 for no parity.
    EXPECT_EQ(checked(d, {"baud_option_2", "data_bits_option_1", "parity_option_2",
                          "xon_xoff_option", "ack_nak_option", "rts_cts_option"}),
              (std::vector<std::string>{"baud_option_2", "data_bits_option_1", "parity_option_2",
                                        "xon_xoff_option"}));
    EXPECT_FALSE(ack_parameters_enabled(d));
    // Replaces the low three bits alone: 0x4A becomes 0x4D. The parity click then swaps 0x40 for
    // 0x20 and gives 0x2D.
    click(d, "baud_option_5");
    EXPECT_EQ(cell(0x13), 0x4D);
    click(d, "parity_option_1");
    EXPECT_EQ(cell(0x13), 0x2D);

    // Moves the handshake between two cells: bit 0x80 leaves 0x15 (0xC1 to 0x41) and bit 0x80
    // enters 0x13 (0x2D to 0xAD).
    click(d, "ack_nak_option");
    EXPECT_EQ(cell(0x15), 0x41);
    EXPECT_EQ(cell(0x13), 0xAD);
    EXPECT_TRUE(ack_parameters_enabled(d));
    // The retries put 3 in the low bits of 0x2C and BEL/CAN adds 0x08, which makes 0x0B.
    choose(d, "nak_retries_list", 3);
    click(d, "bel_can_check");
    EXPECT_EQ(cell(0x2C), 0x0B);
    // Rts/Cts has no bit of its own; it is the state with both handshake bits clear. 0x15 was
    // already 0x41, so just 0x13 changes.
    click(d, "rts_cts_option");
    EXPECT_EQ(cell(0x15), 0x41);
    EXPECT_EQ(cell(0x13), 0x2D);
    EXPECT_FALSE(ack_parameters_enabled(d));
    EXPECT_EQ(cell(0x2C), 0x0B);  // the details keep their bits
    click(d, "xon_xoff_option");
    EXPECT_EQ(cell(0x15), 0xC1);

    choose(d, "terminator_list", 3);
    EXPECT_EQ(cell(0x14), 0x03);
    click(d, "terminator_default_button");
    EXPECT_EQ(cell(0x14), 0x0D);
    EXPECT_EQ(child<QComboBox>(d, "terminator_list")->currentText(), QStringLiteral("CR"));
    // Adds 0x10 to 0x0B in cell 0x2C. The EML handshake is bit 0x80 of another cell, 0x26.
    click(d, "cr_to_crlf_check");
    click(d, "eml_handshake_check");
    EXPECT_EQ(cell(0x2C), 0x1B);
    EXPECT_EQ(cell(0x26), 0x80);
}

TEST_F(Rs232OutputDialogTest, openingShowsAckNakAndAnUnlistedEndOfMessage) {
    state.cfg_image.set(0x15, 0x41);
    state.cfg_image.set(0x13, 0xEA);  // Ack/Nak, parity field 0x60
    state.cfg_image.set(0x14, 0xFF);
    Rs232OutputDialog d(state);
    EXPECT_TRUE(child(d, "ack_nak_option")->isChecked());
    EXPECT_TRUE(ack_parameters_enabled(d));
    EXPECT_TRUE(checked(d, {"parity_option_0", "parity_option_1", "parity_option_2"}).empty());
    // 0xFF without bit 7 is 127, which has no entry, so nothing is selected and the cell keeps its
    // value, bit 7 included.
    EXPECT_EQ(child<QComboBox>(d, "terminator_list")->currentIndex(), -1);
    EXPECT_EQ(cell(0x14), 0xFF);
    EXPECT_EQ(cell(0x13), 0xEA);
}

TEST_F(Rs232OutputDialogTest, okKeepsTheOpeningRewritesCancelUndoesEverything) {
    // The default 0x15 already has the Xon/Xoff bit, so with bit 0x80 set here as well the two
    // cells contradict each other until the dialog opens.
    state.cfg_image.set(0x13, 0xCA);  // both handshake bits
    state.cfg_image.set(0x14, 0x8D);
    // Copied before the dialog is built, because opening already rewrites 0x13 and 0x14. Cancel
    // must undo those changes as well as the clicks.
    const ConfigImage before = state.cfg_image;
    {
        Rs232OutputDialog d(state);
        EXPECT_TRUE(child(d, "xon_xoff_option")->isChecked());
        click(d, "ack_nak_option");
        click(d, "baud_option_0");
        choose(d, "terminator_list", 65);
        click(d, "eml_handshake_check");
        click(d, "cancel_button");
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(state.cfg_image, before);

    // No control is touched before OK, so the new values come from opening alone: 0xCA becomes
    // 0x4A, as Xon/Xoff wins, and 0x8D becomes 0x0D.
    Rs232OutputDialog d(state);
    click(d, "ok_button");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(cell(0x13), 0x4A);
    EXPECT_EQ(cell(0x14), 0x0D);
    EXPECT_EQ(cell(0x15), 0xC1);
}

// Enter presses the button with the focus; on any other control it is OK.
TEST_F(Rs232OutputDialogTest, enterPressesTheFocusedButtonElseOk) {
    // One focus position, with how the dialog must end and what cell 0x13 must then hold.
    struct Case {
        const char* focus;
        QDialog::DialogCode result;
        int baud_cell;  // 0x13 after the baud changed from 0x4A to 0x4D
    };
    const Case cases[] = {{"cancel_button", QDialog::Rejected, 0x4A},
                          {"ok_button", QDialog::Accepted, 0x4D},
                          {"eml_handshake_check", QDialog::Accepted, 0x4D},
                          {"baud_option_5", QDialog::Accepted, 0x4D}};
    for (const Case& c : cases) {
        // An accepted round leaves 0x4D in the cell, so each round reloads the defaults before its
        // dialog opens.
        test::load_defaults(state);
        Rs232OutputDialog d(state);
        test::show_active(d);
        click(d, "baud_option_5");
        ASSERT_EQ(cell(0x13), 0x4D);
        child<QWidget>(d, c.focus)->setFocus(Qt::TabFocusReason);
        // The key goes to whatever holds the focus, which is why the focus is set just before.
        press(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible()) << c.focus;
        EXPECT_EQ(d.result(), c.result) << c.focus;
        EXPECT_EQ(cell(0x13), c.baud_cell) << c.focus;
    }
}

TEST_F(Rs232OutputDialogTest, enterOnDefaultRestoresTheTerminatorAndStays) {
    Rs232OutputDialog d(state);
    test::show_active(d);
    choose(d, "terminator_list", 3);
    child<QWidget>(d, "terminator_default_button")->setFocus(Qt::TabFocusReason);
    // The Enter of the number pad is a different key code from Return and has to press the focused
    // button too.
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(cell(0x14), 0x0D);
    EXPECT_EQ(child<QComboBox>(d, "terminator_list")->currentText(), QStringLiteral("CR"));
    EXPECT_TRUE(d.isVisible());
    // The focus leaving the button gives Enter back to OK.
    child<QWidget>(d, "cr_to_crlf_check")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The options answer the keyboard as radio buttons: the focus starts and
// enters a group on its chosen option, the arrow keys choose.
TEST_F(Rs232OutputDialogTest, arrowKeysChooseAndTabEntersOnTheChoice) {
    // The low three bits are 4, so the focus must start on baud_option_4, not on the first option
    // of the group.
    state.cfg_image.set(0x13, 0x4C);  // 1200 baud
    Rs232OutputDialog d(state);
    test::show_active(d);
    EXPECT_EQ(test::focus_name(), QStringLiteral("baud_option_4"));
    press(Qt::Key_Down);
    EXPECT_EQ(test::focus_name(), QStringLiteral("baud_option_5"));
    EXPECT_EQ(checked(d, {"baud_option_4", "baud_option_5"}),
              std::vector<std::string>{"baud_option_5"});
    EXPECT_EQ(cell(0x13), 0x4D);
    // Two steps up from option 5 reach option 3, and each step writes the cell, which ends at
    // 0x4B.
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(test::focus_name(), QStringLiteral("baud_option_3"));
    EXPECT_EQ(cell(0x13), 0x4B);

    // A single Tab leaves the whole baud group instead of stepping to its next option.
    press(Qt::Key_Tab);
    EXPECT_EQ(test::focus_name(), QStringLiteral("data_bits_option_1"));
    press(Qt::Key_Tab);
    EXPECT_EQ(test::focus_name(), QStringLiteral("parity_option_2"));
    // Qt reports Shift+Tab as Key_Backtab. Going back must land on option 3, the choice made by
    // the arrows, not on option 4 from the opening.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(test::focus_name(), QStringLiteral("baud_option_3"));

    // Cancel undoes what the arrows chose.
    press(Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Back to the value from before the opening, not to the default 0x4A.
    EXPECT_EQ(cell(0x13), 0x4C);
}

}  // namespace
}  // namespace quayline
