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

class Rs232OutputDialogTest : public ::testing::Test {
protected:
    Rs232OutputDialogTest() { test::load_defaults(state); }
    int cell(int address) const { return state.cfg_image.value(address); }
    bool ack_parameters_enabled(const Rs232OutputDialog& d) const {
        return child<QCheckBox>(d, "chkBEL_CAN")->isEnabled() &&
               child<QComboBox>(d, "cmbNAKRetries")->isEnabled() &&
               child<QLabel>(d, "lblNAKRetries")->isEnabled();
    }

    AppState state;
};

TEST_F(Rs232OutputDialogTest, showsTheDesignCaptions) {
    Rs232OutputDialog d(state);
    EXPECT_EQ(d.objectName(), QStringLiteral("FRM_PARAMS_RS"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("RS 232 PARAMETERS"));
    const std::pair<const char*, const char*> panels[] = {
        {"p3d_baud", "Baud Rate"},
        {"p3d_data", "Data Bits"},
        {"p3d_parity", "Parity"},
        {"p3d_handshake", "Handshake"},
        {"frmACKNAKParameters", "ACK/NAK Parameters"},
        {"p3d_terminator", "End of Message"}};
    for (const auto& [name, title] : panels)
        EXPECT_EQ(child<QGroupBox>(d, name)->title(), QLatin1String(title)) << name;
    const std::pair<const char*, const char*> buttons[] = {{"op3d_baud_0", "38400"},
                                                           {"op3d_baud_7", "300"},
                                                           {"op3d_data_0", "7"},
                                                           {"op3d_parity_2", "None"},
                                                           {"op3d_xonxoff", "Xon/Xoff"},
                                                           {"op3d_acknak", "Ack/Nak"},
                                                           {"op3d_rtscts", "Rts/Cts"},
                                                           {"chkBEL_CAN", "BEL/CAN"},
                                                           {"chkcr_to_crlf", "CR -> CRLF"},
                                                           {"chkHostControl", "EML Handshake"},
                                                           {"cmd_terminator_default_0", "&Default"},
                                                           {"cmd_okrs", "&Ok"},
                                                           {"cmd_cancelrs", "&Cancel"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(child(d, name)->text(), QLatin1String(caption)) << name;
    EXPECT_EQ(child<QLabel>(d, "lblNAKRetries")->text(), QStringLiteral("NAK Retries for Timeout"));
    auto* retries = child<QComboBox>(d, "cmbNAKRetries");
    ASSERT_EQ(retries->count(), 8);
    EXPECT_EQ(retries->itemText(0), QStringLiteral("No Timeout"));
    EXPECT_EQ(retries->itemText(7), QStringLiteral("7"));
    EXPECT_EQ(child<QComboBox>(d, "cmb_terminator")->count(), 127);
}

TEST_F(Rs232OutputDialogTest, choicesWriteTheirCellsAtOnce) {
    Rs232OutputDialog d(state);
    EXPECT_EQ(
        checked(d, {"op3d_baud_2", "op3d_data_1", "op3d_parity_2", "op3d_xonxoff", "op3d_acknak",
                    "op3d_rtscts"}),
        (std::vector<std::string>{"op3d_baud_2", "op3d_data_1", "op3d_parity_2", "op3d_xonxoff"}));
    EXPECT_FALSE(ack_parameters_enabled(d));
    click(d, "op3d_baud_5");
    EXPECT_EQ(cell(0x13), 0x4D);
    click(d, "op3d_parity_1");
    EXPECT_EQ(cell(0x13), 0x2D);

    click(d, "op3d_acknak");
    EXPECT_EQ(cell(0x15), 0x41);
    EXPECT_EQ(cell(0x13), 0xAD);
    EXPECT_TRUE(ack_parameters_enabled(d));
    choose(d, "cmbNAKRetries", 3);
    click(d, "chkBEL_CAN");
    EXPECT_EQ(cell(0x2C), 0x0B);
    click(d, "op3d_rtscts");
    EXPECT_EQ(cell(0x15), 0x41);
    EXPECT_EQ(cell(0x13), 0x2D);
    EXPECT_FALSE(ack_parameters_enabled(d));
    EXPECT_EQ(cell(0x2C), 0x0B);  // the details keep their bits
    click(d, "op3d_xonxoff");
    EXPECT_EQ(cell(0x15), 0xC1);

    choose(d, "cmb_terminator", 3);
    EXPECT_EQ(cell(0x14), 0x03);
    click(d, "cmd_terminator_default_0");
    EXPECT_EQ(cell(0x14), 0x0D);
    EXPECT_EQ(child<QComboBox>(d, "cmb_terminator")->currentText(), QStringLiteral("CR"));
    click(d, "chkcr_to_crlf");
    click(d, "chkHostControl");
    EXPECT_EQ(cell(0x2C), 0x1B);
    EXPECT_EQ(cell(0x26), 0x80);
}

TEST_F(Rs232OutputDialogTest, openingShowsAckNakAndAnUnlistedEndOfMessage) {
    state.cfg_image.set(0x15, 0x41);
    state.cfg_image.set(0x13, 0xEA);  // Ack/Nak, parity field 0x60
    state.cfg_image.set(0x14, 0xFF);
    Rs232OutputDialog d(state);
    EXPECT_TRUE(child(d, "op3d_acknak")->isChecked());
    EXPECT_TRUE(ack_parameters_enabled(d));
    EXPECT_TRUE(checked(d, {"op3d_parity_0", "op3d_parity_1", "op3d_parity_2"}).empty());
    EXPECT_EQ(child<QComboBox>(d, "cmb_terminator")->currentIndex(), -1);
    EXPECT_EQ(cell(0x14), 0xFF);
    EXPECT_EQ(cell(0x13), 0xEA);
}

TEST_F(Rs232OutputDialogTest, okKeepsTheOpeningRewritesCancelUndoesEverything) {
    state.cfg_image.set(0x13, 0xCA);  // both handshake bits
    state.cfg_image.set(0x14, 0x8D);
    const ConfigImage before = state.cfg_image;
    {
        Rs232OutputDialog d(state);
        EXPECT_TRUE(child(d, "op3d_xonxoff")->isChecked());
        click(d, "op3d_acknak");
        click(d, "op3d_baud_0");
        choose(d, "cmb_terminator", 65);
        click(d, "chkHostControl");
        click(d, "cmd_cancelrs");
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(state.cfg_image, before);

    Rs232OutputDialog d(state);
    click(d, "cmd_okrs");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(cell(0x13), 0x4A);
    EXPECT_EQ(cell(0x14), 0x0D);
    EXPECT_EQ(cell(0x15), 0xC1);
}

// Enter presses the button with the focus; on any other control it is OK.
TEST_F(Rs232OutputDialogTest, enterPressesTheFocusedButtonElseOk) {
    struct Case {
        const char* focus;
        QDialog::DialogCode result;
        int baud_cell;  // 0x13 after the baud changed from 0x4A to 0x4D
    };
    const Case cases[] = {{"cmd_cancelrs", QDialog::Rejected, 0x4A},
                          {"cmd_okrs", QDialog::Accepted, 0x4D},
                          {"chkHostControl", QDialog::Accepted, 0x4D},
                          {"op3d_baud_5", QDialog::Accepted, 0x4D}};
    for (const Case& c : cases) {
        test::load_defaults(state);
        Rs232OutputDialog d(state);
        test::show_active(d);
        click(d, "op3d_baud_5");
        ASSERT_EQ(cell(0x13), 0x4D);
        child<QWidget>(d, c.focus)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible()) << c.focus;
        EXPECT_EQ(d.result(), c.result) << c.focus;
        EXPECT_EQ(cell(0x13), c.baud_cell) << c.focus;
    }
}

TEST_F(Rs232OutputDialogTest, enterOnDefaultRestoresTheTerminatorAndStays) {
    Rs232OutputDialog d(state);
    test::show_active(d);
    choose(d, "cmb_terminator", 3);
    child<QWidget>(d, "cmd_terminator_default_0")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(cell(0x14), 0x0D);
    EXPECT_EQ(child<QComboBox>(d, "cmb_terminator")->currentText(), QStringLiteral("CR"));
    EXPECT_TRUE(d.isVisible());
    // The focus leaving the button gives Enter back to OK.
    child<QWidget>(d, "chkcr_to_crlf")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The options answer the keyboard as radio buttons: the focus starts and
// enters a group on its chosen option, the arrow keys choose.
TEST_F(Rs232OutputDialogTest, arrowKeysChooseAndTabEntersOnTheChoice) {
    state.cfg_image.set(0x13, 0x4C);  // 1200 baud
    Rs232OutputDialog d(state);
    test::show_active(d);
    EXPECT_EQ(test::focus_name(), QStringLiteral("op3d_baud_4"));
    press(Qt::Key_Down);
    EXPECT_EQ(test::focus_name(), QStringLiteral("op3d_baud_5"));
    EXPECT_EQ(checked(d, {"op3d_baud_4", "op3d_baud_5"}), std::vector<std::string>{"op3d_baud_5"});
    EXPECT_EQ(cell(0x13), 0x4D);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(test::focus_name(), QStringLiteral("op3d_baud_3"));
    EXPECT_EQ(cell(0x13), 0x4B);

    press(Qt::Key_Tab);
    EXPECT_EQ(test::focus_name(), QStringLiteral("op3d_data_1"));
    press(Qt::Key_Tab);
    EXPECT_EQ(test::focus_name(), QStringLiteral("op3d_parity_2"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(test::focus_name(), QStringLiteral("op3d_baud_3"));

    // Cancel undoes what the arrows chose.
    press(Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(cell(0x13), 0x4C);
}

}  // namespace
}  // namespace quayline
