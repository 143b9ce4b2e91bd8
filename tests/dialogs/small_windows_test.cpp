/*
 * These tests drive the serial number, About and technical note windows through their real
 * widgets, found by object name. The serial number tests share a fixture that owns the application
 * state and a scripted prompt: five cells of the configuration image feed the dialog, the test
 * types, pastes or clicks, and OK packs the ten digits back into those cells. Refusals are read
 * from the prompt, which records messages and counts beeps. The other two windows take a picture
 * path instead of state, so their tests compare captions, picture sizes and list entries with
 * fixed text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/memory_map.h"
#include "dialogs/about_dialog.h"
#include "dialogs/serial_number.h"
#include "dialogs/serial_number_dialog.h"
#include "dialogs/technical_note_window.h"
#include "support/keys.h"
#include "support/scripted_prompt.h"
#include "support/widgets.h"

namespace quayline {
namespace {

using test::child;
using test::click;
using test::press;

// Each character as the keyboard would send it.
void type(QWidget* field, const QString& text) {
    // Each character goes out as its own key press with key code 0, so the field can go only by
    // the event's text. No release follows. sendEvent delivers before it returns, which is why the
    // event can live on the stack.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

// Gives each test a blank image holding one known serial number. The dialogs are locals of the
// tests, so they are gone before the state and the prompt they work on.
class SerialNumber : public ::testing::Test {
protected:
    // Cells 0 to 96 are zeroed first so that no test reads a cell that was never set. The serial
    // number is stored two digits to a cell: 0x12, 0x34, 0x56, 0x78, 0x90 stands for 1234567890.
    SerialNumber() {
        for (int i = 0; i < 97; ++i) state.cfg_image.set(i, 0);
        state.cfg_size = 97;
        set_cells({0x12, 0x34, 0x56, 0x78, 0x90});
    }
    // Writes five consecutive cells, the leading digit pair first. The values are not checked, so
    // a test can also store a pair such as 0x3A that is not decimal.
    void set_cells(std::array<int, 5> v) {
        for (int i = 0; i < 5; ++i) state.cfg_image.set(cells::kSerialNumberFirst + i, v[i]);
    }
    // Reads back what set_cells wrote, or what the dialog stored on OK. The method shares its name
    // with the namespace used in its body; that compiles because a name in front of :: is looked
    // up only among namespaces and types.
    std::array<int, 5> cells() const {
        std::array<int, 5> v{};
        for (int i = 0; i < 5; ++i) v[i] = state.cfg_image.value(cells::kSerialNumberFirst + i);
        return v;
    }

    AppState state;
    ScriptedPrompt prompt;
};

// Text and cells must convert both ways, and only the direction that writes cells is strict about
// the digits.
TEST_F(SerialNumber, packingBothWays) {
    EXPECT_EQ(serial_number_text(state.cfg_image), QStringLiteral("1234567890"));
    // Leading zeros count: 0001234567 splits into the pairs 00 01 23 45 67, and each pair is
    // stored as if it were written in hexadecimal.
    const auto packed = pack_serial_number(QStringLiteral("0001234567"));
    ASSERT_TRUE(packed.ok());
    EXPECT_EQ(*packed, (std::array<std::uint8_t, 5>{0x00, 0x01, 0x23, 0x45, 0x67}));
    // Nine digits, eleven digits, a hexadecimal letter, a leading space that brings nine digits up
    // to ten characters, and an empty text. The letter would fit a half cell and is still refused,
    // and the space is not trimmed away.
    for (const char* bad : {"123456789", "12345678901", "3A34567890", " 123456789", ""})
        EXPECT_EQ(pack_serial_number(QString::fromLatin1(bad)).reason(),
                  QStringLiteral("Sorry, Base Station serial number must be 10 digits."))
            << bad;
    // Unpacking refuses nothing: a cell holding 0x3A shows as "3A", so the user sees what is
    // really stored. Packing that same text again fails, which the refusal test further down
    // relies on.
    set_cells({0x3A, 0, 0, 0, 0});
    EXPECT_EQ(serial_number_text(state.cfg_image), QStringLiteral("3A00000000"));
}

// Opening the dialog and confirming it at once is a round trip through text, and it must give back
// identical cells.
TEST_F(SerialNumber, okWithoutChangesWritesTheSameBytes) {
    SerialNumberDialog dialog(state, prompt);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("serial_number_dialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Base Station Serial Number"));
    EXPECT_EQ(child<QLineEdit>(dialog, "serial_text")->text(), QStringLiteral("1234567890"));
    EXPECT_EQ(child<QLabel>(dialog, "serial_label")->text(),
              QStringLiteral("Base Station Serial Number:"));
    click(dialog, "ok_button");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(cells(), (std::array<int, 5>{0x12, 0x34, 0x56, 0x78, 0x90}));
}

TEST_F(SerialNumber, typingInTestModeThenOkOrCancel) {
    state.test_mode = true;
    // OK comes first and changes the cells, so they are put back at the start of each pass.
    // Otherwise Cancel would be compared with the number the first pass stored.
    for (const bool ok : {true, false}) {
        set_cells({0x12, 0x34, 0x56, 0x78, 0x90});
        SerialNumberDialog dialog(state, prompt);
        auto* text = child<QLineEdit>(dialog, "serial_text");
        ASSERT_TRUE(text->isEnabled());
        text->clear();
        // Eleven digits and one letter are typed. The x is dropped without ending the input, the
        // next six digits fill the field to ten, and the final 8 finds no room.
        type(text, QStringLiteral("0001x2345678"));  // the x is refused
        EXPECT_EQ(text->text(), QStringLiteral("0001234567"));
        // The prompt belongs to the fixture and keeps counting across both passes: two beeps after
        // the first, four after the second.
        EXPECT_EQ(prompt.beeps(), ok ? 2 : 4) << "the x and the digit past ten";
        click(dialog, ok ? "ok_button" : "cancel_button");
        // 0001234567 is stored on OK as 00 01 23 45 67, while Cancel leaves the cells as they were
        // before the dialog opened.
        EXPECT_EQ(cells(), ok ? (std::array<int, 5>{0x00, 0x01, 0x23, 0x45, 0x67})
                              : (std::array<int, 5>{0x12, 0x34, 0x56, 0x78, 0x90}));
    }
}

// The number shown on opening is already unacceptable here, so pressing OK without typing is
// enough to reach the refusal.
TEST_F(SerialNumber, aShortOrLetteredNumberIsRefusedAndTheDialogStays) {
    set_cells({0x3A, 0, 0, 0, 0});
    SerialNumberDialog dialog(state, prompt);
    click(dialog, "ok_button");
    state.test_mode = true;
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Base Serial Number"));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("Sorry, Base Station serial number must be 10 digits."));
    EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompt.beeps(), 1);
    // A refused number must neither accept the dialog nor touch the cells, so the user can correct
    // the entry or cancel.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(cells(), (std::array<int, 5>{0x3A, 0, 0, 0, 0}));
}

// Without test mode the field is disabled under both kinds of link, and the keyboard link adds
// on-screen keys as the way to enter a number.
TEST_F(SerialNumber, keypadOnlyWithTheKeyboardLinkAndWithoutTestMode) {
    {
        SerialNumberDialog serial_link(state, prompt);
        EXPECT_FALSE(child<QLineEdit>(serial_link, "serial_text")->isEnabled());
        // isVisibleTo tells whether the button would appear if the dialog were shown. The dialog
        // is never shown here, so isVisible would be false for a button that is not hidden too.
        EXPECT_FALSE(child(serial_link, "keypad_button_5")->isVisibleTo(&serial_link));
        EXPECT_FALSE(child(serial_link, "clear_button")->isVisibleTo(&serial_link));
    }
    // Set before the second dialog is built. The block above has already destroyed the first one,
    // so the two never exist together.
    state.link_kind = LinkKind::Keyboard;
    SerialNumberDialog dialog(state, prompt);
    auto* text = child<QLineEdit>(dialog, "serial_text");
    EXPECT_FALSE(text->isEnabled());
    // The field still holds the ten stored digits, so one more key is refused with a beep and the
    // user has to clear first.
    click(dialog, "keypad_button_1");
    EXPECT_EQ(prompt.beeps(), 1) << "ten digits already";
    click(dialog, "clear_button");
    // Pressing 9 down to 0 uses each keypad button once and gives ten different digits, so a
    // swapped button or a wrong order shows in the text. The cells then hold 98 76 54 32 10. The
    // joined name is a temporary that lives until the click call has returned.
    for (int k : {9, 8, 7, 6, 5, 4, 3, 2, 1, 0})
        click(dialog, ("keypad_button_" + QByteArray::number(k)).constData());
    EXPECT_EQ(text->text(), QStringLiteral("9876543210"));
    click(dialog, "ok_button");
    EXPECT_EQ(cells(), (std::array<int, 5>{0x98, 0x76, 0x54, 0x32, 0x10}));
}

// Enter presses the button with the focus; in the number field it is OK.
TEST_F(SerialNumber, enterPressesTheFocusedButtonElseOk) {
    // Both settings are needed: test mode enables the field for typing, and the keyboard link
    // brings in the clear button that one case puts the focus on.
    state.test_mode = true;
    state.link_kind = LinkKind::Keyboard;
    // What must hold after Enter with the focus on the named widget. The result is compared only
    // when the dialog closes.
    struct Case {
        const char* focus;
        bool closes;
        QDialog::DialogCode result;
        std::array<int, 5> cells;
        QString text;
    };
    // Cancel keeps the stored number even though ten fives were typed. Clear empties the field but
    // neither closes the dialog nor writes a cell.
    const Case cases[] = {
        {"cancel_button", true, QDialog::Rejected, {0x12, 0x34, 0x56, 0x78, 0x90}, "5555555555"},
        {"serial_text", true, QDialog::Accepted, {0x55, 0x55, 0x55, 0x55, 0x55}, "5555555555"},
        {"ok_button", true, QDialog::Accepted, {0x55, 0x55, 0x55, 0x55, 0x55}, "5555555555"},
        {"clear_button", false, QDialog::Rejected, {0x12, 0x34, 0x56, 0x78, 0x90}, ""}};
    for (const Case& c : cases) {
        set_cells({0x12, 0x34, 0x56, 0x78, 0x90});
        SerialNumberDialog dialog(state, prompt);
        // The key presses below name no widget, so the focus decides who receives them, and focus
        // needs an active window.
        test::show_active(dialog);
        auto* text = child<QLineEdit>(dialog, "serial_text");
        text->setFocus(Qt::TabFocusReason);
        // Selecting everything and pressing Backspace empties the field through the keyboard.
        // Without it the ten stored digits would leave no room for the fives.
        text->selectAll();
        press(Qt::Key_Backspace);
        type(text,
             QStringLiteral("555555555") + (c.focus == std::string("keypad_button_7") ? "" : "5"));
        child<QWidget>(dialog, c.focus)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        EXPECT_EQ(dialog.isVisible(), !c.closes) << c.focus;
        // A dialog that is still open has no outcome yet, so its result says nothing.
        if (c.closes) {
            EXPECT_EQ(dialog.result(), c.result) << c.focus;
        }
        EXPECT_EQ(cells(), c.cells) << c.focus;
        EXPECT_EQ(text->text(), c.text) << c.focus;
    }
}

// Under a dark desktop palette the About box's text stays readable on the
// white it draws.
// Ctrl+V keeps what typing would keep: the digits that fit, one beep when
// anything is left out.
TEST_F(SerialNumber, pasteKeepsWhatTypingWould) {
    state.test_mode = true;
    // Start text, whether it is selected, the clipboard, then the text and the number of beeps
    // expected afterwards.
    struct Case {
        QString start;
        bool start_selected;
        QString pasted;
        QString text;
        int beeps;
    };
    // With 12345678 in the field and 9012 pasted, 90 fits and 12 is left out, for one beep and not
    // two. A selected number is replaced by 55. Pasting ABC over a selection has nothing to
    // insert, so the selected number must survive.
    const Case cases[] = {{"", false, "123A", "123", 1},
                          {"", false, "0042", "0042", 0},
                          {"12345678", false, "9012", "1234567890", 1},
                          {"1234567890", true, "55", "55", 0},
                          {"1234567890", true, "ABC", "1234567890", 1}};
    for (const Case& c : cases) {
        // A fresh prompt per case starts the beep count at zero, so the expected numbers do not
        // depend on the order of the cases.
        ScriptedPrompt beeps;
        SerialNumberDialog dialog(state, beeps);
        test::show_active(dialog);
        auto* text = child<QLineEdit>(dialog, "serial_text");
        text->setFocus(Qt::TabFocusReason);
        // setText leaves the cursor at the end, so a paste without a selection is added after the
        // start text.
        text->setText(c.start);
        if (c.start_selected) text->selectAll();
        QGuiApplication::clipboard()->setText(c.pasted);
        // The event carries the control character a keyboard sends with Ctrl+V. A field that
        // filters typed text sees it too, and must treat the press as a paste and not as a bad
        // character.
        press(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        EXPECT_EQ(text->text(), c.text) << c.pasted.toStdString();
        EXPECT_EQ(beeps.beeps(), c.beeps) << c.pasted.toStdString();
    }
    // The context menu's Paste refuses a text that is not all digits.
    SerialNumberDialog dialog(state, prompt);
    auto* text = child<QLineEdit>(dialog, "serial_text");
    // Calling paste() on the field skips the key press. Ctrl+V would keep the 12 of this clipboard
    // text, while here the whole text is refused and the field stays empty.
    text->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("12A"));
    text->paste();
    EXPECT_EQ(text->text(), QString());
}

TEST(AboutWindow, textContrastsWithItsBackgroundUnderADarkPalette) {
    // The palette belongs to the whole application, so the old one is kept and put back at the
    // end; otherwise later tests in this process would run dark.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    {
        // The inner block destroys the dialog before the palette is restored, so it lives under
        // the dark colours only.
        AboutDialog about(QStringLiteral(QUAYLINE_SOURCE_DATA_DIR "/Quayline.png"));
        const QColor background = about.palette().color(about.backgroundRole());
        // With this flag Qt fills the widget with the colour of its background role, which is the
        // colour the labels are compared with.
        EXPECT_TRUE(about.autoFillBackground());
        for (const char* name : {"title_label", "about_label", "cable_label"}) {
            const QLabel* label = child<QLabel>(about, name);
            // White text inherited from the desktop palette would equal a white background and
            // fail here. The check is that the two colours differ.
            EXPECT_NE(label->palette().color(label->foregroundRole()), background) << name;
        }
    }
    QApplication::setPalette(before);
}

TEST(AboutWindow, namesTheProgramItsVersionAndTheCable) {
    // The source directory macro is joined to the file name at compile time, so the picture is
    // found whatever the working directory is.
    AboutDialog about(QStringLiteral(QUAYLINE_SOURCE_DATA_DIR "/Quayline.png"));
    EXPECT_EQ(about.objectName(), QStringLiteral("about_dialog"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About ..."));
    EXPECT_EQ(child<QLabel>(about, "title_label")->text(), QStringLiteral("Quayline"));
    // Only the start is compared, so text after the version number can change freely. The version
    // macro has to be a string literal for this joining to compile.
    EXPECT_TRUE(child<QLabel>(about, "about_label")
                    ->text()
                    .startsWith(QStringLiteral("Version " QUAYLINE_VERSION)));
    EXPECT_EQ(child<QLabel>(about, "cable_label")->text(),
              QStringLiteral("K-27 (DB9) cable is required"));
    // A pixmap that was not loaded has size 0 by 0, so this also fails when the picture cannot be
    // found.
    EXPECT_EQ(child<QLabel>(about, "icon_label")->pixmap().size(), QSize(32, 32));
    click(about, "ok_button");
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST(TechnicalNotes, captionsPictureAndSteps) {
    // Both notes go through the same checks, and the conditional expressions pick out the places
    // where their texts differ.
    for (int note : {1, 2}) {
        // Gives 01 or 02, the form used in the object name, the window title and the picture's
        // file name.
        const QString n = QStringLiteral("0%1").arg(note);
        TechnicalNoteWindow window(
            note, QStringLiteral(QUAYLINE_SOURCE_DATA_DIR "/TechnicalNote%1.bmp").arg(n));
        EXPECT_EQ(window.objectName(), QStringLiteral("technical_note_window_") + n);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Technical Note ") + n);
        EXPECT_EQ(child<QLabel>(window, "picture_label")->pixmap().size(), QSize(640, 436));
        EXPECT_EQ(child<QLabel>(window, "steps_label")->text(),
                  QStringLiteral("The following steps should be performed:"));
        auto* steps = child<QListWidget>(window, "steps_list");
        // An assertion, because item(2) and item(4) return null on a shorter list and the lines
        // below would then crash instead of failing.
        ASSERT_EQ(steps->count(), note == 1 ? 6 : 5);
        // Items count from zero, so item 2 is step 3. The text is compared letter by letter, and
        // only the resistor value differs: 2K2 in note 1, 3K3 in note 2.
        EXPECT_EQ(
            steps->item(2)->text(),
            QStringLiteral("3.- Install a %1 Ohm SMD resistor beetween Q-R jumper and the pad "
                           "close to it as shown in the drawing.")
                .arg(note == 1 ? QStringLiteral("2K2") : QStringLiteral("3K3")));
        EXPECT_EQ(steps->item(4)->text(),
                  note == 1 ? QStringLiteral("5.- Power Supply must be used.")
                            : QStringLiteral("5.- Power Supply must be used if device connected to "
                                             "Base Station drains big current."));
        click(window, "close_button");
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    // Index 5 is step 6, which only the first note has; the second note's list ends at index 4.
    EXPECT_EQ(
        technical_note_steps(1)[5],
        QStringLiteral(
            "6.- An Intercharacter delay of 60 ms should be configured for better performance."));
    EXPECT_EQ(technical_note_steps(2)[0],
              QStringLiteral("1.- Set jumpers : W-X, 1C-1B, 1F-1E, Q-R."));
}

}  // namespace
}  // namespace quayline
