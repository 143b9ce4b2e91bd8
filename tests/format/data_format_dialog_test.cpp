/*
 * These tests work the data format dialog the way a user does and check the configuration cells
 * behind it after each step. The dialog reads its lists and settings from the cells when it is
 * built, writes each change straight back, and puts the opening state back on Cancel. The fixture
 * therefore lets a test prepare cells first and open the dialog afterwards. The last tests go on
 * into the modal Masks dialog, whose handlers have to be set before the click that opens it.
 */
#include "format/data_format_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <tuple>

#include "format/edit_functions.h"
#include "format/format_test_support.h"
#include "support/keys.h"
#include "support/scripted_prompt.h"
#include "support/widgets.h"

namespace quayline {
namespace {

using test::cells_of;
using test::child;
using test::on_next_modal;
using V = std::vector<int>;

// Copies the visible texts in order, so a whole list can be compared in one expectation.
QStringList entries(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Owns the state, the prompt and the dialog. The dialog is declared last and so destroyed first,
// while the state and the prompt it works on still exist.
class DataFormat : public ::testing::Test {
protected:
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the helper emits it by hand; without that a slot connected to it would not run. If the entry
    // is missing, the assertion leaves only this helper and the test goes on.
    void select(const char* list, const QString& entry) {
        auto* c = child<QComboBox>(*dialog, list);
        const int i = c->findText(entry, Qt::MatchExactly);
        ASSERT_GE(i, 0) << entry.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void click(const char* button) { test::click(*dialog, button); }
    // Choosing in the combo box writes nothing yet; the Add button does.
    void add_preamble(const QString& entry) {
        select("cmb_preambles", entry);
        click("cmd_addpreambles");
    }
    // Separate from construction because the cells set by a test must be in place before the
    // dialog reads them.
    void open() { dialog = std::make_unique<DataFormatDialog>(state, prompt); }

    AppState state = test::default_state();
    ScriptedPrompt prompt;
    std::unique_ptr<DataFormatDialog> dialog;
};

TEST_F(DataFormat, eightPreamblesThenADeletionInTheMiddle) {
    open();
    EXPECT_EQ(dialog->objectName(), QStringLiteral("frm_format"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("DATA FORMAT"));
    // The window has no close button in its frame, which leaves the dialog's own buttons as the
    // way out.
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    auto* list = child<QListWidget>(*dialog, "lst_preambles");
    // Delete is there from the start, and asks for a choice first.
    click("cmd_delpreamble");
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Preamble Deletion"));
    EXPECT_EQ(
        prompt.messages()[0].text,
        QStringLiteral("You must select a preamble between the selected before deleting it !."));
    EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Information);
    // Add with nothing chosen.
    click("cmd_addpreambles");
    EXPECT_EQ(prompt.messages()[1].title, QStringLiteral("Preambles selection"));
    EXPECT_EQ(prompt.messages()[1].text,
              QStringLiteral("You must select a preamble before adding it"));
    // Each refusal shows one message and beeps once.
    EXPECT_EQ(prompt.beeps(), 2);

    // Eight entries fill cells 2 to 9 exactly. ASCII characters are stored by their code, such as
    // 2 for STX and 13 for CR, and the named keys have codes from 0x80 up.
    for (const char* e : {"A", "STX", "Right Arrow", "~", "SPACE", "CR", "Esc", "PF24"})
        add_preamble(QLatin1String(e));
    EXPECT_EQ(cells_of(state, 2, 9), (V{'A', 2, 0x80, '~', ' ', 13, 0x9B, 0xAC}));
    // With no cell left, both the button and the list it takes from are disabled, so a ninth entry
    // cannot be tried. The deletion below enables them again.
    EXPECT_FALSE(child<QPushButton>(*dialog, "cmd_addpreambles")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(*dialog, "cmb_preambles")->isEnabled());

    // Removing Right Arrow, the third entry, moves the five later ones down a cell and clears the
    // last cell. A gap of zero in the middle would end the list early.
    list->item(2)->setSelected(true);
    click("cmd_delpreamble");
    EXPECT_EQ(cells_of(state, 2, 9), (V{'A', 2, '~', ' ', 13, 0x9B, 0xAC, 0}));
    EXPECT_EQ(entries(list), (QStringList{"A", "STX", "~", "SPACE", "CR", "Esc", "PF24"}));
    EXPECT_TRUE(child<QPushButton>(*dialog, "cmd_addpreambles")->isEnabled());
    EXPECT_TRUE(child<QComboBox>(*dialog, "cmb_preambles")->isEnabled());
    // One entry per press: the selection is gone.
    click("cmd_delpreamble");
    // The third message is the request to choose an entry first, so this press deleted nothing.
    EXPECT_EQ(list->count(), 7);
    EXPECT_EQ(prompt.messages().size(), 3u);

    // The last entry: only its cell is cleared.
    list->item(6)->setSelected(true);
    click("cmd_delpreamble");
    EXPECT_EQ(cells_of(state, 2, 9), (V{'A', 2, '~', ' ', 13, 0x9B, 0, 0}));

    // Clears all eight cells at once and needs no selection.
    click("cmd_delpreambles");
    EXPECT_EQ(cells_of(state, 2, 9), V(8, 0));
    EXPECT_EQ(list->count(), 0);
    // Once this button has emptied the list, Delete is disabled.
    EXPECT_FALSE(child<QPushButton>(*dialog, "cmd_delpreamble")->isEnabled());

    // Postambles: their own cells and messages.
    child<QPushButton>(*dialog, "cmd_addpostambles")->click();
    EXPECT_EQ(prompt.messages().back().title, QStringLiteral("postambles selection"));
    select("cmb_postambles", QStringLiteral("LF"));
    click("cmd_addpostambles");
    // Postambles start at cell 0x0A, directly after the eight preamble cells. LF is code 10.
    EXPECT_EQ(state.cfg_image.value(0x0A), 10);
    click("cmd_delpostamble");
    EXPECT_EQ(prompt.messages().back().title, QStringLiteral("Postamble Deletion"));
    EXPECT_EQ(
        prompt.messages().back().text,
        QStringLiteral("You must select a postamble between the selected before deleting it !."));
    click("cmd_delpostambles");
    EXPECT_EQ(state.cfg_image.value(0x0A), 0);
}

// A button that loses its use hands the focus to its list, never to the
// next action: Space after the eighth preamble must not press Delete, nor
// Enter after the last deletion another panel's button.
TEST_F(DataFormat, theFocusMovesToTheListWhenAButtonLosesItsUse) {
    open();
    // The keys below go to the widget with the focus, which needs a shown and active window.
    test::show_active(*dialog);
    auto* add = child<QPushButton>(*dialog, "cmd_addpreambles");
    for (const char* e : {"A", "B", "C", "D", "E", "F", "G", "H"}) {
        select("cmb_preambles", QLatin1String(e));
        // The focus is put back on Add for each entry so that Space presses it. The eighth press
        // fills the list and disables the very button that has the focus.
        add->setFocus(Qt::TabFocusReason);
        test::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    }
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(test::focus_name(), QStringLiteral("lst_preambles"));
    // Had the focus moved on to Delete, a press with nothing selected would have left a message
    // here.
    EXPECT_TRUE(prompt.messages().empty());

    auto* list = child<QListWidget>(*dialog, "lst_preambles");
    child<QWidget>(*dialog, "cmd_delpreambles")->setFocus(Qt::TabFocusReason);
    test::press(Qt::Key_Return);  // None
    EXPECT_EQ(list->count(), 0);
    // This button stays enabled after emptying the list, so it keeps the focus.
    EXPECT_EQ(test::focus_name(), QStringLiteral("cmd_delpreambles"));

    select("cmb_preambles", QStringLiteral("A"));
    click("cmd_addpreambles");
    list->item(0)->setSelected(true);
    // Delete is enabled again because the list has an entry. Removing that entry takes its use
    // away once more, this time while it holds the focus.
    child<QWidget>(*dialog, "cmd_delpreamble")->setFocus(Qt::TabFocusReason);
    test::press(Qt::Key_Return);  // the only entry
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(test::focus_name(), QStringLiteral("lst_preambles"));
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(DataFormat, listsComeBackFromTheirCellsAndNulIsNotAdded) {
    // Code 0x80 shows as Right Arrow, and the zero in cell 4 ends the list at two entries.
    state.cfg_image.set(2, 0x80);
    state.cfg_image.set(3, 'B');
    state.cfg_image.set(4, 0);
    state.cfg_image.set(5, 'Z');     // after the end of the list: not shown
    state.cfg_image.set(0x0A, 127);  // no entry: shown by its code
    open();
    EXPECT_EQ(entries(child<QListWidget>(*dialog, "lst_preambles")),
              (QStringList{"Right Arrow", "B"}));
    EXPECT_EQ(entries(child<QListWidget>(*dialog, "lst_postambles")), (QStringList{"Code 127"}));

    // NUL would end the list in the base: refused, nothing written.
    add_preamble(QStringLiteral("NUL"));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Preambles selection"));
    EXPECT_TRUE(prompt.messages()[0].text.startsWith(QStringLiteral("NUL ends the list")));
    // The Z behind the end is still there too: the refusal comes before the dialog touches a cell.
    EXPECT_EQ(cells_of(state, 2, 5), (V{0x80, 'B', 0, 'Z'}));
    EXPECT_EQ(child<QListWidget>(*dialog, "lst_preambles")->count(), 2);
}

TEST_F(DataFormat, substitutionModesModifiersAndCellsWithoutEntries) {
    // Cell 0x22 packs the modifiers of the three sets, two bits each: 0xC3 has 3, Shift, for set 3
    // in the top bits and none for sets 2 and 1. The low two bits belong to something else and
    // must be kept.
    state.cfg_image.set(0x22, 0xC3);
    // Each set has two cells, the old character and the new one, from 0x32 on. Bit 7 of the old
    // cell tells whether the set replaces by scancode.
    state.cfg_image.set(0x32, 0x41);  // set 1: character A -> 175
    state.cfg_image.set(0x33, 0xAF);
    state.cfg_image.set(0x34, 0x80 | 127);  // set 2: scancode of a code without entry
    state.cfg_image.set(0x35, 0xE0);        // a scancode no character has
    open();
    auto* toggle1 = child<QPushButton>(*dialog, "cmd_scan_subs_1");
    // The button names the mode it would switch to, not the present one.
    EXPECT_EQ(toggle1->text(), QStringLiteral("Scancode subs."));
    // isHidden is the right question for a dialog that was never shown: it tells whether the group
    // itself was hidden, while isVisible would be false for both groups.
    EXPECT_FALSE(child<QGroupBox>(*dialog, "frm_sustituion1")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(*dialog, "frm_scan_sustituion1")->isHidden());
    EXPECT_EQ(child<QGroupBox>(*dialog, "frm_sustituion2")->title(),
              QStringLiteral("Char. set  2"));
    EXPECT_EQ(child<QComboBox>(*dialog, "cmb_charnew1")->currentText(),
              QStringLiteral("Press Ctrl"));
    EXPECT_EQ(child<QPushButton>(*dialog, "cmd_scan_subs_2")->text(),
              QStringLiteral("Character subs."));
    // A code without an entry leaves the list with no selection. Showing another entry instead
    // would misstate what is stored.
    EXPECT_EQ(child<QComboBox>(*dialog, "cmb_scan_charold2")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(*dialog, "cmb_charnew2")->currentIndex(), -1);
    // The same cell read as a scancode does have an entry, so 0xE0 appears in this list although
    // the character list stays blank.
    EXPECT_EQ(child<QComboBox>(*dialog, "cmb_scan_charnew2")->currentText(),
              QStringLiteral("E0 Hex"));
    EXPECT_TRUE(child<QRadioButton>(*dialog, "opt_scan_shift3")->isChecked());
    EXPECT_EQ(cells_of(state, 0x32, 0x35), (V{0x41, 0xAF, 0xFF, 0xE0}));  // opening wrote nothing

    // To scancode mode and back: only bit 7 of the old cell moves.
    toggle1->click();
    EXPECT_EQ(toggle1->text(), QStringLiteral("Character subs."));
    EXPECT_TRUE(child<QGroupBox>(*dialog, "frm_sustituion1")->isHidden());
    EXPECT_FALSE(child<QGroupBox>(*dialog, "frm_scan_sustituion1")->isHidden());
    // 0x41 becomes 0xC1. The new cell keeps its value although it now means a scancode, so
    // switching back restores the old substitution in full.
    EXPECT_EQ(cells_of(state, 0x32, 0x33), (V{0xC1, 0xAF}));
    toggle1->click();
    EXPECT_EQ(cells_of(state, 0x32, 0x33), (V{0x41, 0xAF}));
    EXPECT_EQ(state.cfg_image.value(0x22), 0xC3);

    // Alt is 2 in bits 4 and 5, which turns 0xC3 into 0xE3 and leaves Shift of set 3 and the low
    // bits alone.
    child<QRadioButton>(*dialog, "opt_scan_alt2")->click();
    EXPECT_EQ(state.cfg_image.value(0x22), 0xE3);
    // In scancode mode the old character is stored with bit 7 set: 0x41 becomes 0xC1. The scancode
    // itself goes into the new cell unchanged.
    select("cmb_scan_charold2", QStringLiteral("A"));
    select("cmb_scan_charnew2", QStringLiteral("1C Hex"));
    EXPECT_EQ(cells_of(state, 0x34, 0x35), (V{0xC1, 0x1C}));
    // NONE is stored as 0 and Right Arrow as 0x80, the code it also has in the preambles.
    select("cmb_charold3", QStringLiteral("NONE"));
    select("cmb_charnew3", QStringLiteral("Right Arrow"));
    EXPECT_EQ(cells_of(state, 0x36, 0x37), (V{0, 0x80}));
}

TEST_F(DataFormat, delayMinimumLengthAndMobileId) {
    state.cfg_image.set(0x1A, 0x03);
    state.cfg_image.set(0x2F, 120);  // beyond the scroll bar: kept until moved
    // Taken after the cells are prepared and before the dialog opens, because this is the state
    // Cancel has to return to.
    const AppState before = state;
    open();
    // The cell counts steps of 5, so 120 shows as 600. Setting up the scroll bar, which cannot
    // reach 120, must not write its own limit back into the cell.
    EXPECT_EQ(child<QLabel>(*dialog, "p3d_interdelay")->text(), QStringLiteral("600"));
    EXPECT_EQ(state.cfg_image.value(0x2F), 120);
    select("cmb_min_len", QStringLiteral("10"));
    // The length sits above the two low bits: 10 shifted left by two is 0x28, and the 3 already
    // there makes 0x2B.
    EXPECT_EQ(state.cfg_image.value(0x1A), 0x2B);
    child<QScrollBar>(*dialog, "hs_interdelay")->setValue(20);
    EXPECT_EQ(state.cfg_image.value(0x2F), 20);
    EXPECT_EQ(child<QLabel>(*dialog, "p3d_interdelay")->text(), QStringLiteral("100"));
    child<QPushButton>(*dialog, "cmd_defaultinterdelay")->click();
    EXPECT_EQ(state.cfg_image.value(0x2F), 0);
    EXPECT_EQ(child<QLabel>(*dialog, "p3d_interdelay")->text(), QStringLiteral("0"));

    // Bit 5 of this cell is the Mobile ID switch and the other bits must survive, so the expected
    // values are built from whatever the default state holds.
    const int symbologies = state.cfg_image.value(0x16);
    auto* mobile = child<QCheckBox>(*dialog, "chk3d_MobilID");
    EXPECT_EQ(mobile->text(), QStringLiteral("Add Mobil ID as preamble"));
    mobile->click();
    EXPECT_EQ(state.cfg_image.value(0x16), symbologies | 0x20);
    mobile->click();
    EXPECT_EQ(state.cfg_image.value(0x16), symbologies & ~0x20);

    // From the keyboard: Tab reaches the delay, the arrow keys set it.
    test::show_active(*dialog);
    child<QPushButton>(*dialog, "cmd_defaultinterdelay")->setFocus();
    // Going back one stop from the default button must land on the scroll bar, which fixes their
    // order for the Tab key.
    test::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(test::focus_name(), QStringLiteral("hs_interdelay"));
    // The delay is 0 at this point, so two presses to the right make 2 steps, shown as 10, and one
    // to the left leaves 1.
    test::press(Qt::Key_Right);
    test::press(Qt::Key_Right);
    EXPECT_EQ(state.cfg_image.value(0x2F), 2);
    EXPECT_EQ(child<QLabel>(*dialog, "p3d_interdelay")->text(), QStringLiteral("10"));
    test::press(Qt::Key_Left);
    EXPECT_EQ(state.cfg_image.value(0x2F), 1);

    // Cancel: every cell as it was at opening.
    click("cmd_cancelformat");
    // The image is compared as a whole, so the length, the delay and the Mobile ID bit all have to
    // be back.
    EXPECT_EQ(state.cfg_image, before.cfg_image);
}

TEST_F(DataFormat, maskButtonOffersTheResetOnADamagedArea) {
    // Masks 1 to 4 are empty and mask 5 has a function but no terminator before the area ends.
    test::set_mask_area(state, {0xFE, 0xFE, 0xFE, 0xFE, 0x08, 1, 2, 0xFF});  // four terminators
    const AppState damaged = state;
    open();
    // The answer has to be waiting before the click, because the question is asked while the click
    // is being handled.
    prompt.answer_no();
    click("cmd_mask");
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Opening Mask"));
    EXPECT_EQ(
        prompt.messages()[0].text,
        QStringLiteral("Unrecognized format !\rDo you want to fix the mask to default settings ?"));
    EXPECT_EQ(prompt.messages()[0].buttons, PromptButtons::YesNo);
    // Answering No leaves the damaged area as it is, and the dialog stays ready for another try.
    EXPECT_EQ(state.cfg_image, damaged.cfg_image);

    // Yes: the default layout, then the Masks dialog.
    prompt.answer_yes();
    QString opened;
    // Set up before the click, since the Masks dialog is modal: the handler presses its OK button
    // while the click is still being handled, and only then does the test go on.
    on_next_modal([&](QWidget& w) {
        opened = w.objectName();
        child<QPushButton>(w, "cmd_ok_mask")->click();
    });
    click("cmd_mask");
    EXPECT_EQ(opened, QStringLiteral("frm_mask"));
    // The default area is five terminators and the end mark, six cells from 91 on, which makes 97
    // cells in all.
    EXPECT_EQ(state.cfg_size, 97);
    EXPECT_EQ(cells_of(state, 91, 96), (V{0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFF}));

    // Five terminators without the area end: nothing opens, nothing is said.
    state.cfg_image.set(96, 0);
    click("cmd_mask");
    // Still the two questions from before, so this click added none.
    EXPECT_EQ(prompt.messages().size(), 2u);
    EXPECT_TRUE(prompt.unanswered().isEmpty());
}

TEST_F(DataFormat, cancelUndoesMasksConfirmedInTheMasksDialog) {
    state.cfg_image.set(83, 6);  // mask 2 expects six characters
    // Includes the length set above, which Cancel must keep because it was there before the dialog
    // opened.
    const AppState before = state;
    open();
    on_next_modal([&](QWidget& w) {
        auto* len = child<QComboBox>(w, "cmb_active_mask");
        // Indexes count from zero, so this is mask 2.
        len->setCurrentIndex(1);
        // The answer is queued before the signal, because choosing a mask with a length asks for a
        // sample text at once.
        prompt.answer_input(QString());  // the offered sample
        emit len->activated(1);
        // Swap the 1st and 6th characters, then delete the 2nd.
        for (const auto& [kind, list, entry] :
             {std::tuple{MaskFunctionKind::SwapChars, "cmb_func_destination", 5},
              std::tuple{MaskFunctionKind::DeleteChar, "cmb_func_origin", 1}}) {
            // A handler inside a handler: the function dialog opens on top of the Masks dialog. It
            // is set again on each pass because it serves only the next modal dialog.
            on_next_modal([&](QWidget& function) {
                test::choose(function, "cmb_func_function", static_cast<int>(kind));
                test::choose(function, list, entry);
                test::click(function, "cmd_ok_functions");
            });
            test::click(w, "cmd_add_func");
        }
        child<QPushButton>(w, "cmd_ok_mask")->click();
    });
    click("cmd_mask");
    // Two functions of three cells each are added to the 97. They stand between the terminator of
    // mask 1 and that of mask 2, so the later terminators and the end mark move up by six.
    EXPECT_EQ(state.cfg_size, 103);
    EXPECT_EQ(cells_of(state, 91, 102),
              (V{0xFE, 0x08, 1, 6, 0x00, 2, 0, 0xFE, 0xFE, 0xFE, 0xFE, 0xFF}));
    // OK in the Masks dialog has already changed the state, yet Cancel in the outer dialog takes
    // that back too, the size included.
    click("cmd_cancelformat");
    EXPECT_EQ(state.cfg_size, 97);
    EXPECT_EQ(state.cfg_image, before.cfg_image);
}

}  // namespace
}  // namespace quayline
