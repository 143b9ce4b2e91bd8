/*
 * Drives the mask dialog, and the function dialog it opens, through their widgets and compares
 * what they show with the cells of the configuration image. A test fills the mask area, opens the
 * dialog with a queued answer for the sample text, then clicks and chooses by object name. Answers
 * for the scripted prompt have to be queued before the action that asks for them; what was asked
 * is read back afterwards. Edits land in the shared state at once, so cells can be checked while
 * the dialog is still open. The last test builds function dialogs directly and reads their choice.
 */
#include "format/masks_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "core/memory_map.h"
#include "format/format_test_support.h"
#include "format/mask_area.h"
#include "format/mask_function_dialog.h"
#include "format/preview_text.h"
#include "support/keys.h"
#include "support/scripted_prompt.h"
#include "support/widgets.h"

namespace quayline {
namespace {

using test::cells_of;
using test::child;
using K = MaskFunctionKind;
using V = std::vector<int>;

// Ends the functions of one mask. The areas below hold five of these, one per mask, so a mask
// without functions takes just this one cell.
constexpr int E = 0xFE;
// Closes the whole area after the last mask's terminator. Without functions the area fills cells
// 91 to 96 and cfg_size is 97; each function adds three cells.
constexpr int Z = 0xFF;

QStringList items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// Positions count from 1 while list entries count from 0, so entry 6 reads "7". An n of 0 gives an
// empty list.
QStringList positions(int n) {
    QStringList out;
    for (int p = 1; p <= n; ++p) out << QString::number(p);
    return out;
}

class Masks : public ::testing::Test {
protected:
    // Mask 1 of length 6 with `area` as the whole mask area.
    void with_area(std::initializer_list<int> area, int length = 6) {
        // Cell 81 holds the length of mask 1. It lies outside the mask area, so it has to be set
        // apart from the functions.
        state.cfg_image.set(81, length);
        test::set_mask_area(state, area);
    }
    // The copy is taken first because building the dialog can already write to the state, as it
    // does for an unlisted mask type. The answer has to be queued by then too, since the
    // constructor asks for the sample text. An empty answer keeps the default text, ABCDEF for a
    // length of 6.
    void open(const QString& sample = QString()) {
        before = state;
        prompt.answer_input(sample);
        dialog = std::make_unique<MasksDialog>(state, prompt);
    }
    // Widgets are looked up by object name here and below, so renaming one in the dialog breaks
    // these tests.
    QString text(const char* box) { return child<QPlainTextEdit>(*dialog, box)->toPlainText(); }
    QString label(const char* name) { return child<QLabel>(*dialog, name)->text(); }
    bool enabled(const char* button) { return child<QPushButton>(*dialog, button)->isEnabled(); }
    void click(const char* button) { test::click(*dialog, button); }
    void choose(const char* list, int index) { test::choose(*dialog, list, index); }
    // Clicks `button`; in the function dialog it opens, `pick` chooses, then OK.
    void through_function_dialog(
        const char* button, std::function<void(QWidget&)> pick = [](QWidget&) {}) {
        // Has to be registered before the click: the click does not return until the function
        // dialog has closed, so nothing after it could press OK.
        test::on_next_modal([pick](QWidget& w) {
            pick(w);
            test::click(w, "cmd_ok_functions");
        });
        click(button);
    }
    // The kind, then the entries of its lists; -1 leaves the one it offers.
    static void pick(QWidget& w, K kind, int origin_entry = -1, int destination_entry = -1) {
        // The kind goes first because choosing it fills the two other lists; an entry picked
        // earlier would be lost.
        test::choose(w, "cmb_func_function", static_cast<int>(kind));
        if (origin_entry >= 0) test::choose(w, "cmb_func_origin", origin_entry);
        if (destination_entry >= 0) test::choose(w, "cmb_func_destination", destination_entry);
    }

    AppState state = test::default_state();
    AppState before;
    ScriptedPrompt prompt;
    // Declared last so that it is destroyed first, while the state and the prompt it was built on
    // still exist.
    std::unique_ptr<MasksDialog> dialog;
};

// Three functions: copy the 5th character in front of the 2nd, delete the 9th, swap the 1st and
// 2nd. The first makes AEBCDEF out of ABCDEF; that has 7 characters, so deleting position 9 fails
// and the preview stops there. The swap is in the cells but is not reached.
TEST_F(Masks, previewWalksTheFunctionsAndStopsAtARangeFailure) {
    with_area({0x60, 5, 2, 0x00, 9, 0, 0x08, 1, 2, E, E, E, E, E, Z});
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Masks"));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("frm_mask"));
    ASSERT_EQ(prompt.events().size(), 2u);  // a beep, then the input box
    EXPECT_EQ(prompt.events()[0].kind, ScriptedPrompt::Kind::Beep);
    EXPECT_EQ(prompt.events()[1].title, QStringLiteral("Mask length for MASK 1"));
    EXPECT_EQ(prompt.events()[1].text,
              QStringLiteral("You can use the default text to see how functions act or you can "
                             "enter your own data.\r\rExpected length:  6"));

    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("ABCDEF"));
    EXPECT_EQ(text("txt_mask_destination"), QStringLiteral("AEBCDEF"));
    EXPECT_EQ(label("p3d_inf_func"), QStringLiteral("COPY / INSERT"));
    EXPECT_EQ(label("lbl_inf_func"), QStringLiteral("Function: 1st"));
    EXPECT_EQ(label("lbl_inf_origin"), QStringLiteral("Origin position:"));
    EXPECT_EQ(label("p3d_inf_origin"), QStringLiteral("5"));
    EXPECT_EQ(label("lbl_inf_destination"), QStringLiteral("Destination position:"));
    EXPECT_EQ(label("p3d_inf_destination"), QStringLiteral("2"));
    // The counts tell the lengths before and after the function: an inserting copy makes 7
    // characters out of 6.
    EXPECT_EQ(label("lbl_bytes_origin"), QStringLiteral(" 6 characters"));
    EXPECT_EQ(label("lbl_bytes_destination"), QStringLiteral(" 7 characters"));
    EXPECT_FALSE(enabled("cmd_previous_mask"));
    EXPECT_TRUE(enabled("cmd_next_mask"));
    EXPECT_TRUE(enabled("cmd_modify_func"));
    EXPECT_TRUE(enabled("cmd_remove_func"));

    click("cmd_next_mask");
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("DELETE A CHAR."));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("The function can not be performed because 'Origin' or 'Destination' "
                             "are bigger than the length of the data to which the function is "
                             "going to be performed:  7 characters."));
    EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Error);
    EXPECT_EQ(label("lbl_inf_origin"), QStringLiteral("Char. to delete:"));
    // Deleting needs one position only. The function still takes three cells, with 0 in the third,
    // but no destination is shown for it.
    EXPECT_TRUE(child<QLabel>(*dialog, "p3d_inf_destination")->isHidden());
    EXPECT_EQ(text("txt_mask_destination"), QString());
    EXPECT_EQ(label("lbl_bytes_destination"), QStringLiteral(" 0 characters"));
    // The failure left no result to work on, so there is no step forward even though the swap
    // still follows in the cells.
    EXPECT_FALSE(enabled("cmd_next_mask"));
    EXPECT_FALSE(child<QPlainTextEdit>(*dialog, "txt_mask_origin")->isEnabled());

    // Back to the first function; the texts stay disabled until the dialog closes.
    click("cmd_previous_mask");
    EXPECT_EQ(label("lbl_inf_func"), QStringLiteral("Function: 1st"));
    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("ABCDEF"));
    EXPECT_EQ(text("txt_mask_destination"), QStringLiteral("AEBCDEF"));
    EXPECT_FALSE(enabled("cmd_previous_mask"));
    EXPECT_TRUE(enabled("cmd_next_mask"));
    EXPECT_FALSE(child<QPlainTextEdit>(*dialog, "txt_mask_destination")->isEnabled());
    EXPECT_EQ(state.cfg_image, before.cfg_image);  // the preview writes nothing
}

// Four functions on the sample, which is shown in capitals: insert X (0x58) at 1, insert the delay
// at 3, copy position 2 over itself, delete from position 0 to 3. Code 0x80 serves both
// insertions; 0xB0 in the third cell marks the delay.
TEST_F(Masks, steppingBackShowsTheSameTextsAndEqualPositionsAreTold) {
    with_area({0x80, 1, 0x58, 0x80, 3, 0xB0, 0x40, 2, 2, 0x10, 0, 3, E, E, E, E, E, Z});
    // The time of the delay is kept in this cell and not in the function. It counts steps of 5 ms,
    // so 10 is told as 50 ms.
    state.cfg_image.set(0x2D, 10);
    open(QStringLiteral("uvwxyz"));
    EXPECT_EQ(text("txt_mask_destination"), QStringLiteral("XUVWXYZ"));
    EXPECT_EQ(label("lbl_inf_destination"), QStringLiteral("Char. to insert:"));
    EXPECT_EQ(label("p3d_inf_destination"), QStringLiteral("X"));
    click("cmd_next_mask");
    const QString delayed =
        QStringLiteral("XU") + preview_display_char(1) + QStringLiteral("VWXYZ");
    EXPECT_EQ(text("txt_mask_destination"), delayed);
    EXPECT_EQ(label("lbl_inf_destination"), QStringLiteral("'DELAY' to insert:"));
    EXPECT_EQ(label("p3d_inf_destination"),
              QStringLiteral(" 50 ms. (") + preview_display_char(1) + ")");
    click("cmd_next_mask");
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("COPY / REPLACE"));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("This is a no sense !!.\r\n'Origin' and 'Destination' are the same."));
    // Equal positions only bring a message. The text passes through unchanged and the walk can go
    // on, unlike after a range failure.
    EXPECT_EQ(text("txt_mask_destination"), delayed);
    EXPECT_EQ(label("lbl_inf_func"), QStringLiteral("Function: 3rd"));
    click("cmd_next_mask");  // a position of 0 reads as 1
    EXPECT_EQ(label("p3d_inf_origin"), QStringLiteral("1"));
    // The input has 8 characters, the delay counting as one. Positions 1 to 3 are X, U and the
    // delay, and without them VWXYZ is left.
    EXPECT_EQ(text("txt_mask_destination"), QStringLiteral("VWXYZ"));
    EXPECT_EQ(label("lbl_inf_func"), QStringLiteral("Function: 4th"));
    EXPECT_FALSE(enabled("cmd_next_mask"));

    click("cmd_previous_mask");
    click("cmd_previous_mask");
    EXPECT_EQ(label("lbl_inf_func"), QStringLiteral("Function: 2nd"));
    // Two steps back from the 4th function lead to the 2nd, whose input is the result of the
    // first, not the sample.
    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("XUVWXYZ"));
    EXPECT_EQ(text("txt_mask_destination"), delayed);
    EXPECT_TRUE(enabled("cmd_next_mask"));

    // The text boxes take no key; a click shows the caret position.
    auto* origin = child<QPlainTextEdit>(*dialog, "txt_mask_origin");
    // Opening the dialog has beeped already, so only the difference made by the key counts.
    const int beeps = prompt.beeps();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(origin, &key);
    EXPECT_EQ(prompt.beeps(), beeps + 1);
    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("XUVWXYZ"));
    // The cursor that find() returns has W selected and stands behind it, after four characters of
    // XUVWXYZ. That is the 4 expected below.
    const QPointF at = origin->cursorRect(origin->document()->find(QStringLiteral("W"))).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, origin->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Mouse events of a scroll area arrive at its viewport, and cursorRect() is in viewport
    // coordinates as well. The key above goes to the widget itself.
    QApplication::sendEvent(origin->viewport(), &press);
    EXPECT_EQ(label("p3d_pos_origin"), QStringLiteral("4"));
    click("cmd_next_mask");
    // The next step puts another text in the box, so the old caret position no longer means
    // anything and is cleared.
    EXPECT_TRUE(label("p3d_pos_origin").isEmpty());
}

// The read-only text boxes let the focus go as every control does.
TEST_F(Masks, textBoxesPassTabReturnAndEscape) {
    for (const bool ok : {true, false}) {
        // Return and Escape both close the dialog, so each way out gets a new one.
        open();
        test::show_active(*dialog);
        const int beeps = prompt.beeps();
        child<QWidget>(*dialog, "txt_mask_origin")->setFocus(Qt::TabFocusReason);
        // A QPlainTextEdit takes Tab as a character unless told otherwise, which would hold the
        // focus in the box. Tab and Ctrl+Tab, with their Shift forms, all have to move it.
        test::press(Qt::Key_Tab);
        EXPECT_EQ(test::focus_name(), QStringLiteral("txt_mask_destination"));
        test::press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(test::focus_name(), QStringLiteral("txt_mask_origin"));
        test::press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(test::focus_name(), QStringLiteral("txt_mask_destination"));
        test::press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(test::focus_name(), QStringLiteral("txt_mask_origin"));
        test::press(Qt::Key_Left);
        EXPECT_EQ(prompt.beeps(), beeps) << "only typed characters are refused";
        test::press(ok ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), ok ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST_F(Masks, sampleTextIsAskedUntilItsLengthFits) {
    // A length of 27 is one more than the alphabet has letters, so the second answer ends in a
    // character that has no capital form and stays as typed.
    with_area({E, E, E, E, E, Z}, 27);
    prompt.answer_input(QStringLiteral("too short"));
    prompt.answer_input(QStringLiteral("abcdefghijklmnopqrstuvwxyz!"));
    // Built here and not with open(), which queues a single answer; this test needs a refused one
    // and a fitting one.
    dialog = std::make_unique<MasksDialog>(state, prompt);
    int inputs = 0;
    for (const auto& e : prompt.events()) inputs += e.kind == ScriptedPrompt::Kind::Input;
    EXPECT_EQ(inputs, 2);
    // One beep for each input box: the first answer has 9 characters for a length of 27, so the
    // question comes a second time.
    EXPECT_EQ(prompt.beeps(), 2);
    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ!"));
    EXPECT_EQ(label("lbl_bytes_origin"), QStringLiteral(" 27 characters"));
    // No function: only adding makes sense.
    EXPECT_TRUE(enabled("cmd_add_func"));
    EXPECT_FALSE(enabled("cmd_modify_func"));
    EXPECT_FALSE(enabled("cmd_remove_func"));
    EXPECT_FALSE(enabled("cmd_next_mask"));

    // Another length for a mask without functions asks again; the long text is offered.
    prompt.answer_cancel();
    // Entry n of this list is length n, with NO MASK as entry 0. As the mask has no function,
    // nothing has to be confirmed and the cancelled input box is the only question. Cancelling
    // keeps the offered text, which is 30 characters long.
    choose("cmb_mask_len", 30);
    EXPECT_EQ(state.cfg_image.value(81), 30);
    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("THIS_IS_A_TEXT_FOR_TESTING_THE"));
    EXPECT_TRUE(prompt.script_used_up());
}

TEST_F(Masks, addModifyAndRemoveThroughTheFunctionDialog) {
    with_area({0x60, 5, 2, E, E, E, E, E, Z});
    open();
    // Add after the shown function: it receives the 7 characters of the result.
    through_function_dialog("cmd_add_func", [](QWidget& w) {
        pick(w, K::DeleteChar, 6);
        EXPECT_EQ(child<QComboBox>(w, "cmb_func_origin")->count(), 7);
    });
    EXPECT_EQ(state.cfg_size, 103);
    // The new function goes in right behind the one on display, into cells 94 to 96, and moves the
    // terminators up by three. Entry 6 is stored as position 7.
    EXPECT_EQ(cells_of(state, 91, 97), (V{0x60, 5, 2, 0x00, 7, 0, E}));
    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("AEBCDEF"));
    // The added function becomes the one on display. Its input is the first function's result,
    // AEBCDEF, and deleting position 7 takes the F away.
    EXPECT_EQ(text("txt_mask_destination"), QStringLiteral("AEBCDE"));
    EXPECT_TRUE(enabled("cmd_previous_mask"));
    through_function_dialog("cmd_add_func", [](QWidget& w) { pick(w, K::InsertDelay, 0, 10); });
    EXPECT_EQ(state.cfg_size, 106);
    // Only the marker 0xB0 goes into the function. The chosen entry, 10, goes to the delay cell
    // outside the mask area.
    EXPECT_EQ(cells_of(state, 97, 99), (V{0x80, 1, 0xB0}));
    EXPECT_EQ(state.cfg_image.value(0x2D), 10);
    EXPECT_EQ(label("lbl_inf_func"), QStringLiteral("Function: 3rd"));

    // Modify the second: same size, shown again on the same input.
    click("cmd_previous_mask");
    EXPECT_EQ(label("lbl_inf_func"), QStringLiteral("Function: 2nd"));
    through_function_dialog("cmd_modify_func", [](QWidget& w) {
        EXPECT_EQ(child<QComboBox>(w, "cmb_func_function")->currentIndex(),
                  static_cast<int>(K::DeleteChar));
        EXPECT_EQ(child<QComboBox>(w, "cmb_func_origin")->currentText(), QStringLiteral("7"));
        // Modify offers the positions of the function's input, AEBCDEF with 7 characters, and not
        // of its result, which has 6. Add is the other way round, as the new function works on the
        // result.
        EXPECT_EQ(child<QComboBox>(w, "cmb_func_origin")->count(), 7);
        pick(w, K::InsertChar, 6, 127);
    });
    EXPECT_EQ(state.cfg_size, 106);
    // The three cells are overwritten in place, so the delay behind them stays where it was. Entry
    // 127 of the characters is stored as 0x80, the Right Arrow.
    EXPECT_EQ(cells_of(state, 94, 96), (V{0x80, 7, 0x80}));
    EXPECT_EQ(label("p3d_inf_destination"), QStringLiteral("Right Arrow"));
    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("AEBCDEF"));
    EXPECT_TRUE(enabled("cmd_next_mask"));

    // Remove the last of three: the second shows again, with nothing after it.
    click("cmd_next_mask");
    through_function_dialog("cmd_remove_func");
    EXPECT_EQ(state.cfg_size, 103);
    EXPECT_EQ(label("lbl_inf_func"), QStringLiteral("Function: 2nd"));
    EXPECT_FALSE(enabled("cmd_next_mask"));
    // Remove the first: the second moves up and shows as the first.
    click("cmd_previous_mask");
    through_function_dialog("cmd_remove_func");
    EXPECT_EQ(state.cfg_size, 100);
    EXPECT_EQ(label("lbl_inf_func"), QStringLiteral("Function: 1st"));
    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("ABCDEF"));
    // The function still says position 7 but now gets the 6 characters of the sample. Position 7
    // is then the place just after the F, so the character is appended and no range failure
    // follows.
    EXPECT_EQ(text("txt_mask_destination"), QStringLiteral("ABCDEF") + QChar(0x80));
    // And the only one left: the sample text alone.
    through_function_dialog("cmd_remove_func");
    // Back to the smallest area: 100 less the three cells of the last function.
    EXPECT_EQ(state.cfg_size, 97);
    EXPECT_EQ(cells_of(state, 91, 96), (V{E, E, E, E, E, Z}));
    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("ABCDEF"));
    EXPECT_EQ(text("txt_mask_destination"), QString());
    EXPECT_TRUE(child<QLabel>(*dialog, "p3d_inf_func")->isHidden());
    EXPECT_FALSE(enabled("cmd_modify_func"));
    EXPECT_FALSE(enabled("cmd_remove_func"));
    EXPECT_FALSE(enabled("cmd_previous_mask"));

    // Cancel: the image and cfg_size exactly as at opening.
    click("cmd_cancel_mask");
    // The edits above were written to the state as they were made, so Cancel has to put the
    // earlier contents back.
    EXPECT_EQ(state.cfg_size, before.cfg_size);
    EXPECT_EQ(state.cfg_image, before.cfg_image);
}

// The 53 functions take 159 cells on top of the 97 of an empty configuration, which makes 256:
// cells 0 to 255 are all in use. One more function would need cells up to 258.
TEST_F(Masks, anAdditionPastCell255IsRefusedBeforeAnyCellMoves) {
    state.cfg_image.set(81, 6);
    // n % 5 deals the functions out to the five masks in turn. Mask 1 gets those with n = 0, 5 up
    // to 50, so it has functions to show.
    for (int n = 0; n < 53; ++n)
        ASSERT_TRUE(insert_mask_function(
            state, find_mask_terminator(state.cfg_image, state.cfg_size, n % 5), {0x08, 1, 2}));
    open();
    // Copied after opening, so that the comparison covers the refused addition alone and not what
    // opening may write.
    const AppState full = state;
    through_function_dialog("cmd_add_func", [](QWidget& w) { pick(w, K::CopyInsert); });
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("ADD FUNCTION"));
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("at most 53 functions")));
    EXPECT_EQ(state.cfg_image, full.cfg_image);
    // The function dialog was accepted with OK; the refusal comes after it and leaves the size as
    // it was.
    EXPECT_EQ(state.cfg_size, 256);
    EXPECT_EQ(label("lbl_inf_func"), QStringLiteral("Function: 1st"));
}

// A function that runs over its mask's terminator: Add is refused as Remove
// is, and neither moves a cell.
TEST_F(Masks, aFunctionOverItsMasksEndRefusesAddAndRemove) {
    // The function at cell 91 should take cells 91 to 93, but cell 93 already holds the terminator
    // 0xFE of mask 1.
    with_area({0x60, 5, E, E, E, E, E, Z});
    open();
    const AppState damaged = state;
    // Drops what opening has recorded, so that the first message below is the one from Add.
    prompt.clear();
    through_function_dialog("cmd_add_func", [](QWidget& w) { pick(w, K::DeleteChar); });
    through_function_dialog("cmd_remove_func");
    // (Remove then shows the function again, with its own complaint.)
    ASSERT_GE(prompt.messages().size(), 2u);
    const QString refusal = QStringLiteral("Cell 91 does not hold a whole function of a mask.");
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("ADD FUNCTION"));
    EXPECT_EQ(prompt.messages()[0].text, refusal);
    EXPECT_EQ(prompt.messages()[1].title, QStringLiteral("REMOVE FUNCTION"));
    EXPECT_EQ(prompt.messages()[1].text, refusal);
    EXPECT_EQ(state.cfg_image, damaged.cfg_image);
    EXPECT_EQ(state.cfg_size, damaged.cfg_size);
}

TEST_F(Masks, lengthTypeAndRemovalQuestions) {
    with_area({0x08, 1, 2, E, E, E, E, E, Z});
    state.cfg_image.set(82, 0x44);  // 'D' is no listed type
    state.cfg_image.set(83, 4);
    state.cfg_image.set(84, 0x43);
    open();
    // Opening alone changes this cell, before anything is chosen: list and image must not disagree
    // about the type.
    EXPECT_EQ(state.cfg_image.value(82), 0);  // shown as ALL TYPES, and so written
    choose("cmb_mask_type", 3);
    EXPECT_EQ(state.cfg_image.value(82), 0x43);

    // Refused first: the length cell keeps 6 and the list, which had already moved to 8, goes back
    // to 6.
    prompt.answer_no();
    choose("cmb_mask_len", 8);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Define New length"));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("The active mask should be redefined when changing the Mask Length.\r"
                             "Proceed anyway ?."));
    EXPECT_EQ(state.cfg_image.value(81), 6);
    EXPECT_EQ(child<QComboBox>(*dialog, "cmb_mask_len")->currentIndex(), 6);
    prompt.answer_yes();
    prompt.answer_input(QString());
    choose("cmb_mask_len", 8);
    EXPECT_EQ(state.cfg_image.value(81), 8);
    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("ABCDEFGH"));
    // The swap outlives the change of length and is applied to the new sample text, ABCDEFGH.
    EXPECT_EQ(text("txt_mask_destination"), QStringLiteral("BACDEFGH"));

    prompt.answer_no();
    click("cmd_remove_mask");
    EXPECT_EQ(prompt.messages().back().title, QStringLiteral("Remove Active Mask"));
    EXPECT_EQ(prompt.messages().back().text,
              QStringLiteral("The active mask will be removed !!\rProceed anyway ?."));
    EXPECT_EQ(state.cfg_size, 100);
    prompt.answer_yes();
    click("cmd_remove_mask");
    EXPECT_EQ(state.cfg_size, 97);
    // Removing mask 1 clears its own length and type and takes out its function. The 4 and 0x43 of
    // mask 2 stay, although the area shrinks by three cells.
    EXPECT_EQ(cells_of(state, 81, 84), (V{0, 0, 4, 0x43}));
    EXPECT_EQ(child<QComboBox>(*dialog, "cmb_mask_len")->currentText(), QStringLiteral("NO MASK"));
    EXPECT_FALSE(enabled("cmd_remove_mask"));
    EXPECT_FALSE(enabled("cmd_add_func"));
    EXPECT_EQ(text("txt_mask_origin"), QString());

    // Mask 2 then all masks.
    prompt.answer_input(QString());
    // Entry 1 is mask 2. It has a length of 4, so its sample text is asked for, and the answer has
    // to be queued beforehand.
    choose("cmb_active_mask", 1);
    EXPECT_EQ(text("txt_mask_origin"), QStringLiteral("ABCD"));
    EXPECT_EQ(child<QComboBox>(*dialog, "cmb_mask_type")->currentText(),
              QStringLiteral("CODE 128"));
    prompt.answer_yes();
    click("cmd_remove_all_masks");
    EXPECT_EQ(prompt.messages().back().title, QStringLiteral("Remove All Masks"));
    EXPECT_EQ(prompt.messages().back().text,
              QStringLiteral("All masks will be removed !!\rProceed anyway ?."));
    // Length and type of all five masks are 0 in cells 81 to 90, and the area behind them is back
    // to five terminators and the closing cell.
    EXPECT_EQ(cells_of(state, 81, 96), (V{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, E, E, E, E, E, Z}));
    EXPECT_EQ(child<QComboBox>(*dialog, "cmb_active_mask")->currentIndex(), 1);
    EXPECT_FALSE(enabled("cmd_remove_mask"));  // no mask left to remove
    EXPECT_TRUE(prompt.script_used_up());
    EXPECT_TRUE(prompt.unanswered().isEmpty());
}

// An unknown code is skipped: "<<" waits for a function before the one shown.
TEST_F(Masks, aSkippedCodeIsNoFunctionToGoBackTo) {
    // 0x30 is no known code and is passed over as a single cell, so the swap is read from the cell
    // right after it.
    with_area({0x30, 0x08, 1, 2, E, E, E, E, E, Z});
    open();
    EXPECT_TRUE(child<QLabel>(*dialog, "p3d_inf_func")->isHidden());
    click("cmd_next_mask");
    // The skipped cell does not count, which makes the swap the first function and not the second.
    EXPECT_EQ(label("lbl_inf_func"), QStringLiteral("Function: 1st"));
    EXPECT_EQ(text("txt_mask_destination"), QStringLiteral("BACDEF"));
    EXPECT_FALSE(enabled("cmd_previous_mask"));
}

// A removal button that loses its use hands the focus to the mask chooser,
// never on to the next removal.
TEST_F(Masks, theFocusLeavesARemovalForTheMaskChooser) {
    with_area({0x60, 5, 2, E, E, E, E, E, Z});
    open();
    test::show_active(*dialog);
    // The key below acts on whichever widget has the focus. Disabling that widget makes Qt pass
    // the focus along the tab order, and the next stop could be another removal button.
    child<QWidget>(*dialog, "cmd_remove_func")->setFocus(Qt::TabFocusReason);
    // The only function, removed by keys.
    test::on_next_modal([](QWidget& w) { test::click(w, "cmd_ok_functions"); });
    test::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // The function dialog has taken the activation, and without an active window there is no focus
    // to ask for.
    test::show_active(*dialog);  // back from the function dialog
    EXPECT_FALSE(enabled("cmd_remove_func"));
    EXPECT_EQ(test::focus_name(), QStringLiteral("cmb_active_mask"));

    child<QWidget>(*dialog, "cmd_remove_mask")->setFocus(Qt::TabFocusReason);
    prompt.answer_yes();
    test::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_FALSE(enabled("cmd_remove_mask"));
    EXPECT_EQ(test::focus_name(), QStringLiteral("cmb_active_mask"));
    EXPECT_TRUE(prompt.script_used_up());
}

TEST_F(Masks, buttonsOpenTheFunctionDialogInTheirMode) {
    with_area({0x60, 5, 2, E, E, E, E, E, Z});
    open();
    QString caption;
    // Queued before the click, as the click stays in the function dialog until it closes. The
    // timer then fires inside that dialog's event loop, when it is the active modal widget.
    QTimer::singleShot(0, qApp, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        caption = w->windowTitle();
        auto* kind = child<QComboBox>(*w, "cmb_func_function");
        kind->setCurrentIndex(8);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user,
        // so the signal is sent by hand to get the other lists filled.
        emit kind->activated(8);
        child<QComboBox>(*w, "cmb_func_destination")->setCurrentIndex(6);
        child<QPushButton>(*w, "cmd_ok_functions")->click();
    });
    click("cmd_add_func");
    EXPECT_EQ(caption, QStringLiteral("ADD FUNCTION"));
    EXPECT_EQ(cells_of(state, 94, 96), (V{0x08, 1, 7}));
    // The origin was left at position 1 and entry 6 is position 7, so A and F of AEBCDEF change
    // places.
    EXPECT_EQ(text("txt_mask_destination"), QStringLiteral("FEBCDEA"));
}

// The function dialog on its own.
TEST(MaskFunctionDialog, listsSizedToTheTextAndPreselected) {
    // Adding with the sample on display and no function shown: lists wait for a kind.
    MaskFunctionDialog add({FunctionDialogMode::Add, 6, std::nullopt, 0});
    EXPECT_EQ(add.objectName(), QStringLiteral("frm_functions"));
    EXPECT_EQ(add.windowTitle(), QStringLiteral("ADD FUNCTION"));
    auto* kind = child<QComboBox>(add, "cmb_func_function");
    auto* origin = child<QComboBox>(add, "cmb_func_origin");
    auto* destination = child<QComboBox>(add, "cmb_func_destination");
    EXPECT_EQ(kind->count(), 9);
    EXPECT_EQ(kind->currentIndex(), -1);
    EXPECT_EQ(origin->count(), 0);
    // Without a kind there is no function to return, so the choice is empty and must not be
    // dereferenced yet.
    EXPECT_FALSE(add.choice());
    kind->setCurrentIndex(0);
    emit kind->activated(0);
    EXPECT_EQ(items(origin), positions(6));
    // One more destination than characters: position 7 puts the copy behind the last of the 6.
    EXPECT_EQ(items(destination), positions(7));
    EXPECT_EQ(child<QLabel>(add, "lbl_func_origin")->text(), QStringLiteral("Origin :"));
    kind->setCurrentIndex(4);
    emit kind->activated(4);
    EXPECT_TRUE(destination->isHidden());
    // A kind with a single position returns 0 as its destination, the value stored in the third
    // cell.
    EXPECT_EQ(add.choice()->function, (MaskFunction{K::DeleteChar, 1, 0}));
    kind->setCurrentIndex(6);
    emit kind->activated(6);
    EXPECT_EQ(child<QLabel>(add, "lbl_func_destination")->text(),
              QStringLiteral("DELAY to insert :"));
    // Entries 0 to 51 in steps of 5 ms, so the last one is 51 * 5 = 255 ms.
    EXPECT_EQ(destination->count(), 52);
    EXPECT_EQ(destination->itemText(51), QStringLiteral("255 ms."));
    destination->setCurrentIndex(10);
    // The function carries just the marker; the chosen entry is returned beside it as the delay,
    // because it is stored in a cell of its own.
    EXPECT_EQ(add.choice()->function, (MaskFunction{K::InsertDelay, 1, cells::kMaskDelayMarker}));
    EXPECT_EQ(add.choice()->delay, 10);

    // Modifying an inserted Right Arrow: the key is preselected and stored as 0x80.
    MaskFunctionDialog modify(
        {FunctionDialogMode::Modify, 5, MaskFunction{K::InsertChar, 9, 0x80}, 0});
    EXPECT_EQ(modify.windowTitle(), QStringLiteral("MODIFY FUNCTION"));
    EXPECT_EQ(child<QLabel>(modify, "lbl_func_destination")->text(),
              QStringLiteral("Char. to insert :"));
    EXPECT_EQ(child<QComboBox>(modify, "cmb_func_origin")->count(), 6);
    // The text has 5 characters, and an insertion may also go behind them, hence 6 entries. The
    // stored position 9 is in none of them and falls back to 5, the length of the text, not to the
    // last entry. choice() then returns 5 even if nothing is touched.
    EXPECT_EQ(child<QComboBox>(modify, "cmb_func_origin")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(child<QComboBox>(modify, "cmb_func_destination")->currentIndex(), 127);
    EXPECT_EQ(modify.choice()->function, (MaskFunction{K::InsertChar, 5, 0x80}));

    // A code the list does not hold stays when the user picks no other.
    MaskFunctionDialog unlisted(
        {FunctionDialogMode::Modify, 5, MaskFunction{K::InsertChar, 2, 200}, 0});
    EXPECT_EQ(child<QComboBox>(unlisted, "cmb_func_destination")->currentIndex(), -1);
    EXPECT_EQ(unlisted.choice()->function, (MaskFunction{K::InsertChar, 2, 200}));

    // Removing: the function's lists, disabled.
    MaskFunctionDialog remove({FunctionDialogMode::Remove, 6, MaskFunction{K::SwapChars, 2, 5}, 0});
    EXPECT_EQ(remove.windowTitle(), QStringLiteral("REMOVE FUNCTION"));
    EXPECT_FALSE(child<QComboBox>(remove, "cmb_func_origin")->isEnabled());
    EXPECT_EQ(child<QLabel>(remove, "lbl_func_origin")->text(), QStringLiteral("Pos. 1st char.:"));
    EXPECT_EQ(child<QComboBox>(remove, "cmb_func_destination")->currentText(), QStringLiteral("5"));

    // An empty text after a failure: empty lists, position 1. A long mask: no position past 253.
    MaskFunctionDialog empty({FunctionDialogMode::Modify, 0, MaskFunction{K::CopyInsert, 3, 3}, 0});
    EXPECT_EQ(child<QComboBox>(empty, "cmb_func_origin")->count(), 0);
    // With no entry to select in either list, choice() still has to return positions, and 3
    // becomes 1 for both.
    EXPECT_EQ(empty.choice()->function, (MaskFunction{K::CopyInsert, 1, 1}));
    MaskFunctionDialog longest(
        {FunctionDialogMode::Add, 255, MaskFunction{K::MoveInsert, 255, 256}, 0});
    EXPECT_EQ(child<QComboBox>(longest, "cmb_func_destination")->count(), 253);
    EXPECT_EQ(longest.choice()->function, (MaskFunction{K::MoveInsert, 253, 253}));
}

}  // namespace
}  // namespace quayline
