/*
 * Drives the catalogue windows as a user would and checks what they show, write and ask. The tests
 * look up controls by object name, click or type, then compare labels, configuration cells, files
 * in a temporary folder and the messages caught by a scripted prompt. Answers must be queued
 * before the click that raises the question, because the dialogs run to the end inside that click.
 * Two fixtures share this pattern: one opens the terminal window over a small catalogue and a
 * zeroed configuration, the other gives the cable windows a folder with chosen shipped files.
 * Printing is directed to PDF files whose text is read back with pdftotext.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <functional>

#include "catalogue/cable_drawing.h"
#include "catalogue/cable_manager_dialog.h"
#include "catalogue/cable_sheet_dialog.h"
#include "catalogue/catalogue_password_dialog.h"
#include "catalogue/terminal_catalogue.h"
#include "catalogue/terminal_dialog.h"
#include "catalogue/terminal_list_printer.h"
#include "core/memory_map.h"
#include "support/keys.h"
#include "support/scripted_prompt.h"
#include "support/temp_files.h"
#include "support/widgets.h"

namespace quayline {
namespace {

// The shipped data folder, fixed at build time. Tests read from it or copy out of it; what they
// write goes to their temporary folder.
const QString kData = QStringLiteral(QUAYLINE_SOURCE_DATA_DIR);

using test::child;

// A user's click: only on a control that is shown and enabled.
void click(const QWidget& window, const char* name) {
    auto* button = child(window, name);
    // A fatal assertion in a helper leaves only the helper, so after a failed click the calling
    // test still runs on and may report further failures.
    ASSERT_NE(button, nullptr);
    // isVisibleTo tells whether the control would be seen if the window were shown, so this works
    // in the many tests that never call show().
    ASSERT_TRUE(button->isVisibleTo(&window)) << name;
    test::click(window, name);
}

// Delivers the event at once with sendEvent, so its effects can be checked on the next line
// without running the event loop.
void send(QWidget* target, QEvent::Type type) {
    if (type == QEvent::MouseButtonRelease) {
        // A mouse handler reads position and button, so a release needs a full mouse event: the
        // left button, two pixels inside the widget, with no button still held.
        QMouseEvent release(type, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    } else {
        QEvent event(type);
        QApplication::sendEvent(target, &event);
    }
}

// The text of a printed PDF, read back as a reader of the paper would.
QString pdf_text(const QString& pdf) {
    QProcess p;
    // The dash sends the text to standard output. With -layout the columns stay side by side, and
    // each page ends in a form feed, which the tests use to count and split pages.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // ASSERT cannot be used in a function that returns a value. If the program is missing or takes
    // over 20 seconds, this records a failure and the test goes on with whatever text came.
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the place of the printer setup dialog: it turns the job into an A4 PDF at the given path,
// and its true lets the printing go ahead.
bool to_pdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return true;
}

// Each row is name, number, cable, then the QRB field and the notes parted by a slash. The rows
// are in name order, so DEC VT220 is row 0 and WYSE 60 row 5, and tests rely on these positions.
// OVER has a number above 255 on purpose, and a star with two digits before the notes marks a
// technical note.
constexpr char kCatalogue[] =
    "rem --- LAST UPDATED: 03-21-2025\r\n"
    "DEC VT220,8,V-05,QRB100/LK201 KEYBOARD\r\n"
    "HP 700/60,18,V-12,QRB2/*01power supply required\r\n"
    "HP 700/92,17,V-01,QRB2/*02\r\n"
    "IBM 3151,3,V-03,QRB100/\r\n"
    "OVER,300,V-01,QRB2/TYPED BY HAND\r\n"
    "WYSE 60,12,V-07,QRB100/NOTE 12\r\n";

// Holds the configuration, the prompt and the folder that outlive each window a test opens, so a
// second window sees what the first one wrote.
class TerminalWindow : public ::testing::Test {
protected:
    // Starts from 97 zeroed cells marked as loaded. The terminal cell is 3, the number of IBM
    // 3151, but the name stays empty, so a window opens with no row chosen until a test sets a
    // matching name.
    TerminalWindow() {
        for (int i = 0; i < 97; ++i) state.cfg_image.set(i, 0);
        state.cfg_size = 97;
        state.cfg_loaded = true;
        state.cfg_image.set(cells::kTerminalNumber, 3);
        files.write(QStringLiteral("terminal.txt"), kCatalogue);
    }
    // Builds a window on the temporary folder. The installed status says how copying the shipped
    // catalogue went, and data is the folder to fall back on when that failed.
    std::unique_ptr<TerminalDialog> open(Status installed = {}, const QString& data = kData) {
        auto d = std::make_unique<TerminalDialog>(state, prompt,
                                                  CatalogueFolders{folder(), data, installed});
        // The windows this one would open are replaced by entries in a list of strings, so a test
        // can check which was asked for and with what arguments.
        d->windows().cable_sheet = [this](const QString& t, const QString& c) {
            opened << QStringLiteral("cable ") + t + QLatin1Char('|') + c;
        };
        d->windows().technical_note = [this](int n) { opened << QStringLiteral("note %1").arg(n); };
        d->windows().cable_manager = [this] { opened << QStringLiteral("manager"); };
        // The lambda reads the member when it is called, so a test can lock or unlock editing
        // while the window is already open.
        d->windows().edit_lock = [this] { return unlocked; };
        d->windows().printer_setup = [this](QPrinter& p) {
            return to_pdf(p, files.path(QStringLiteral("list.pdf")));
        };
        d->windows().printer_installed = [this] { return printer_installed; };
        return d;
    }
    // An empty name gives the temporary folder itself.
    QString folder() const { return files.path(QString()); }
    bool printer_installed = true;
    QString text(QWidget& window, const char* name) { return child<QLabel>(window, name)->text(); }
    QStringList selected(QWidget& window) {
        // The three panels in the order name, cable, number. With a special connection the first
        // two hold its own texts and the number is empty.
        return {text(window, "p3d_terminal"), text(window, "p3d_cable"),
                text(window, "p3d_number")};
    }
    int cell(int address) const { return state.cfg_image.value(address); }
    QListWidget* names(QWidget& window) { return child<QListWidget>(window, "lst_terminal_name"); }

    test::TempFiles files;
    AppState state;
    ScriptedPrompt prompt;
    // What the replaced windows were asked to open, in order of the requests.
    QStringList opened;
    bool unlocked = true;
};

// Both the name and the number are set to those of HP 700/60, since a match needs the two
// together.
TEST_F(TerminalWindow, opensOnTheProgramsTerminalWithItsNotes) {
    state.terminal_name = QStringLiteral("HP 700/60");
    state.cfg_image.set(cells::kTerminalNumber, 18);
    auto d = open();
    EXPECT_EQ(d->objectName(), QStringLiteral("frm_terminal"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Terminal Type"));
    EXPECT_EQ(text(*d, "lbl_last_updated"), QStringLiteral(" Last updated: 03-21-2025"));
    EXPECT_EQ(names(*d)->count(), 6);
    EXPECT_EQ(names(*d)->currentRow(), 1);
    EXPECT_EQ(child<QListWidget>(*d, "lst_terminal_cfg")->currentRow(), 1);
    // The scroll bar counts rows from 0, so six entries give a maximum of 5.
    EXPECT_EQ(child<QScrollBar>(*d, "vs_terminal_lista")->maximum(), 5);
    EXPECT_EQ(selected(*d), (QStringList{"HP 700/60", "V-12", "18"}));
    // The file holds "*01power supply required": the mark is taken off and the rest is shown in
    // capitals.
    EXPECT_EQ(text(*d, "lbl_notes"), QStringLiteral("POWER SUPPLY REQUIRED"));
    EXPECT_EQ(text(*d, "lbl_qrb"), QStringLiteral("QRB2"));
    auto* details = child<QLabel>(*d, "imgGraphicsNotes");
    ASSERT_TRUE(details->isVisibleTo(d.get()));
    EXPECT_EQ(details->toolTip(), QStringLiteral("Show Details"));
    send(details, QEvent::MouseButtonRelease);
    // The mark *01 becomes the number 1, without its leading zero, when the details picture is
    // released over.
    EXPECT_EQ(opened, QStringList{"note 1"});
    // These two buttons belong to supervisor mode, which is off here; another test turns it on and
    // clicks both.
    EXPECT_FALSE(child(*d, "cmd_lst_converter")->isVisibleTo(d.get()));
    EXPECT_FALSE(child(*d, "cmd_cable_manager")->isVisibleTo(d.get()));
    EXPECT_TRUE(prompt.events().empty());
}

// The window opens on the entry of the configuration's code and name, else on
// none; OK without a row chosen leaves the terminal as it was.
TEST_F(TerminalWindow, opensOnNoRowUnlessCodeAndNameMatch) {
    // A row of -1 means that nothing may be selected. Number 3 alone, or the name alone, is not
    // enough: IBM 3151 with 12 gives no row, although 12 is the number of another entry.
    const struct {
        const char* name;
        int code;
        int row;
    } cases[] = {
        {"", 3, -1},           // after a file load: no name
        {"IBM 3151", 12, -1},  // the code was changed since
        {"IBM 3151", 3, 3},
        {"NOWHERE", 3, -1},
    };
    for (const auto& c : cases) {
        state.terminal_name = QLatin1String(c.name);
        state.cfg_image.set(cells::kTerminalNumber, c.code);
        auto d = open();
        // Showing the window lets focus reach its lists, which must not choose a row by itself.
        d->show();
        QApplication::processEvents();
        // Selected items are counted here because a Qt list that gains focus can give itself a
        // current row without selecting it.
        EXPECT_EQ(names(*d)->selectedItems().size(), c.row < 0 ? 0 : 1) << c.name << c.code;
        if (c.row >= 0) {
            EXPECT_EQ(names(*d)->currentRow(), c.row);
            continue;
        }
        EXPECT_EQ(selected(*d), (QStringList{"", "", ""})) << c.name << c.code;
        // With no row chosen OK still closes the window as accepted, but must write neither the
        // cell nor the name.
        click(*d, "CMD_OK_WEDGE");
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(cell(cells::kTerminalNumber), c.code);
        EXPECT_EQ(state.terminal_name, QLatin1String(c.name));
    }
    // An entry without a name is never taken for the configuration's.
    files.write(QStringLiteral("terminal.txt"), ",3,V-03,QRB100/\r\nIBM 3151,3,V-03,QRB100/\r\n");
    // The cell still holds 3 from the last case, so the empty name and the number both equal those
    // of the first entry, and still no row may be selected.
    state.terminal_name.clear();
    auto d = open();
    EXPECT_TRUE(names(*d)->selectedItems().isEmpty());
}

// A search that ends on a row far down the list shows that row.
TEST_F(TerminalWindow, aSearchScrollsItsRowIntoView) {
    // 300 rows are far more than the list can show at once. The numbers run from 1 to 200 and
    // start again, so each fits a cell; row 250 gets 51.
    QByteArray catalogue = "rem --- LAST UPDATED: 12-13-2026\r\n";
    for (int i = 0; i < 300; ++i)
        catalogue += QStringLiteral("TERMINAL %1,%2,V-01,QRB2/\r\n")
                         .arg(i, 3, 10, QLatin1Char('0'))
                         .arg(i % 200 + 1)
                         .toLatin1();
    files.write(QStringLiteral("terminal.txt"), catalogue);
    auto d = open();
    d->show();
    QApplication::processEvents();
    click(*d, "cmd_search");
    child<QLineEdit>(*d, "txt_pide_name")->setText(QStringLiteral("terminal 250"));
    // A match raises the question whether to search on. The no must be queued before the click and
    // stops the search at the first match.
    prompt.answer_no();
    click(*d, "cmd_pide_ok");
    QApplication::processEvents();
    QListWidget* list = names(*d);
    ASSERT_EQ(list->currentRow(), 250);
    // It is enough that part of the row lies inside the visible area; the comparison is in
    // viewport coordinates, which is what visualItemRect returns.
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualItemRect(list->item(250))));
}

// Six values of the terminal cell stand for a special connection instead of a catalogue number.
// The window must check the matching button, fill the panels with that connection's texts and
// enable the groups that go with it.
TEST_F(TerminalWindow, specialConnectionFromTheTerminalCell) {
    // The option is the number at the end of the button's name and does not follow the order of
    // the codes: 255 is option 0 but 16 is option 1. The EML box goes with option 0, the speed
    // group with options 1 and 2.
    const struct {
        int code, option;
        QStringList panels;
        const char* notes;
        bool eml, speed;
    } cases[] = {
        {255, 0, {"RS232 OUTPUT", "K-27", ""}, "", true, false},
        {16, 1, {"WAND AS READ", "", ""}, "", false, true},
        {15, 2, {"WAND AS CODE 39", "", ""}, "", false, true},
        {254, 3, {"BX6601/3", "K-27", ""}, "JP2(1-2),POWER SUPPLY", false, false},
        {253, 4, {"USB Wedge", "????", ""}, "POWER SUPPLY", false, false},
        {252, 5, {"OPOS", "K-27", ""}, "S-T,Q-R,K-27(DB9),POWER SUPPLY", false, false},
    };
    for (const auto& c : cases) {
        state.cfg_image.set(cells::kTerminalNumber, c.code);
        auto d = open();
        EXPECT_TRUE(
            child<QRadioButton>(*d, ("op3d_specialwedge_" + std::to_string(c.option)).c_str())
                ->isChecked());
        EXPECT_EQ(selected(*d), c.panels) << c.code;
        EXPECT_EQ(text(*d, "lbl_notes"), QLatin1String(c.notes));
        EXPECT_EQ(child<QCheckBox>(*d, "chkEML")->isEnabled(), c.eml) << c.code;
        EXPECT_EQ(child<QGroupBox>(*d, "f3d_speed")->isEnabled(), c.speed) << c.code;
        // Checking the button while opening must not write another value back to the cell.
        EXPECT_EQ(cell(cells::kTerminalNumber), c.code);
    }
}

// The three windows share one configuration, so each block starts from the cell value the one
// before it left.
TEST_F(TerminalWindow, okWritesTheChoiceAndRefusesANumberTheCellCannotHold) {
    {
        auto d = open();
        names(*d)->setCurrentRow(5);  // WYSE 60
        click(*d, "CMD_OK_WEDGE");
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(cell(cells::kTerminalNumber), 12);
        EXPECT_EQ(state.terminal_name, QStringLiteral("WYSE 60"));
    }
    {
        auto d = open();
        child<QRadioButton>(*d, "op3d_specialwedge_4")->click();
        // A special connection is written to the cell as soon as it is clicked, before OK. A
        // catalogue row is written by OK.
        EXPECT_EQ(cell(cells::kTerminalNumber), 253);
        click(*d, "CMD_OK_WEDGE");
        // The panel shows "USB Wedge", while the name kept in the state is in capitals.
        EXPECT_EQ(state.terminal_name, QStringLiteral("USB WEDGE"));
    }
    auto d = open();
    // The cell takes at most 255, so 300 must be refused as a whole and not cut down to its low
    // byte, which would be 44.
    names(*d)->setCurrentRow(4);  // OVER, 300
    click(*d, "CMD_OK_WEDGE");
    EXPECT_NE(d->result(), QDialog::Accepted);
    // The 253 comes from the second block. The refusal leaves it in place and the window stays
    // open.
    EXPECT_EQ(cell(cells::kTerminalNumber), 253);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(
        prompt.messages()[0].text,
        QStringLiteral("The configuration number of OVER is above 255: the base cannot take it."));
}

// Number 16 opens the window on special connection 1, with no row chosen. The test then follows
// the difference between moving along a list and choosing in it.
TEST_F(TerminalWindow, choosingARowClearsTheSpecialConnection) {
    state.cfg_image.set(cells::kTerminalNumber, 16);
    auto d = open();
    EXPECT_TRUE(child<QGroupBox>(*d, "f3d_speed")->isEnabled());
    // The cables column only follows: the choice stays.
    child<QListWidget>(*d, "lst_terminal_cable")->setCurrentRow(3);
    // The lists move together, so row 3 in the cables column makes row 3 current in the names too.
    EXPECT_EQ(names(*d)->currentRow(), 3);
    EXPECT_EQ(selected(*d), (QStringList{"WAND AS READ", "", ""}));
    EXPECT_TRUE(child<QRadioButton>(*d, "op3d_specialwedge_1")->isChecked());
    // Enter on a list chooses its row.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(child<QListWidget>(*d, "lst_terminal_cable"), &enter);
    // Row 3 was already current, so Enter does not move anything; it is the key itself that turns
    // the current row into the choice.
    EXPECT_EQ(selected(*d), (QStringList{"IBM 3151", "V-03", "3"}));
    EXPECT_FALSE(child<QRadioButton>(*d, "op3d_specialwedge_1")->isChecked());
    EXPECT_FALSE(child<QGroupBox>(*d, "f3d_speed")->isEnabled());
    // The scroll bar moves the names list.
    child<QScrollBar>(*d, "vs_terminal_lista")->setValue(0);
    // Moving the bar also chooses the row, as the filled panels show. A scroll bar signals only a
    // changed value, so this step needs the bar to have followed to row 3 before.
    EXPECT_EQ(selected(*d), (QStringList{"DEC VT220", "V-05", "8"}));
    // The notes of DEC VT220 carry no star mark, so there are no details to open.
    EXPECT_FALSE(child<QLabel>(*d, "imgGraphicsNotes")->isVisibleTo(d.get()));
    click(*d, "CMD_OK_WEDGE");
    EXPECT_EQ(cell(cells::kTerminalNumber), 8);
}

// These options go straight into the configuration cells when clicked, so Cancel has nothing to
// take back.
TEST_F(TerminalWindow, emlAndSpeedWriteTheirBitsAndCancelKeepsThem) {
    // The low speed is bit 0x20. Bit 0x08 belongs to something else and is set to see that it
    // survives: 0x28 must become 0x08 and not 0.
    state.cfg_image.set(cells::kWedgeOptions, 0x20 | 0x08);
    // Number 15 is one of the two special connections with the speed group enabled, without which
    // the click on it would do nothing.
    state.cfg_image.set(cells::kTerminalNumber, 15);
    auto d = open();
    EXPECT_TRUE(child<QRadioButton>(*d, "op3d_lowspeed_1")->isChecked());
    child<QRadioButton>(*d, "op3d_lowspeed_0")->click();
    EXPECT_EQ(cell(cells::kWedgeOptions), 0x08);
    // The EML box is enabled only with this connection, so it must be chosen before the box is
    // clicked.
    child<QRadioButton>(*d, "op3d_specialwedge_0")->click();
    child<QCheckBox>(*d, "chkEML")->click();
    EXPECT_EQ(cell(cells::kSymbologies2), cells::kEml);
    click(*d, "cmd_cancel");
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // Clicking special connection 0 wrote 255, and it stays although the window was rejected.
    EXPECT_EQ(cell(cells::kTerminalNumber), 255);
    EXPECT_EQ(cell(cells::kSymbologies2), cells::kEml);
}

// The panel is a label and not a button, so the pointer events are sent to it directly: the hint
// comes and goes with the pointer, and a release opens the drawing.
TEST_F(TerminalWindow, cablePanelShowsItsHintAndOpensTheDrawing) {
    auto d = open();
    names(*d)->setCurrentRow(0);
    auto* hint = child<QLabel>(*d, "lbl_info_cables");
    auto* panel = child<QLabel>(*d, "p3d_cable");
    EXPECT_EQ(hint->text(), QStringLiteral("Show cable drawing"));
    send(panel, QEvent::Enter);
    EXPECT_TRUE(hint->isVisibleTo(d.get()));
    send(panel, QEvent::Leave);
    EXPECT_FALSE(hint->isVisibleTo(d.get()));
    send(panel, QEvent::MouseButtonRelease);
    // The drawing is asked for with the terminal's name and the cable of the chosen row, here row
    // 0.
    EXPECT_EQ(opened, QStringList{"cable DEC VT220|V-05"});
}

// Covers a catalogue that is absent both when the copying is reported as done and when it failed.
TEST_F(TerminalWindow, missingCatalogueIsToldAndTheListsHide) {
    QFile::remove(files.path(QStringLiteral("terminal.txt")));
    auto d = open();
    // The shipped folder is at hand here, but the copying is reported as successful, so the window
    // does not fall back on it and says the file is missing.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Open 'terminal' file"));
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Terminal.txt not found !!"));
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_FALSE(names(*d)->isVisibleTo(d.get()));
    // Only the lists are hidden; the search button stays usable.
    EXPECT_TRUE(child(*d, "cmd_search")->isEnabled());

    // When the shipped catalogue could not be copied either, the reason follows.
    prompt.clear();
    // A folder without a catalogue takes the place of the shipped data. Were it the real one, the
    // failed status would make the window list the shipped entries, and "not found" would not
    // appear.
    const test::TempFiles no_data;
    auto again = open(failure(QStringLiteral("terminal.txt: File too large")), no_data.path({}));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("Terminal.txt not found !!\rThe shipped catalogue could not be "
                             "copied: terminal.txt: File too large"));
}

// Where the user's catalogue could not be made or something else holds its
// name, the shipped one is listed, and the window says why once.
TEST_F(TerminalWindow, theShippedCatalogueIsListedWhereTheUsersWasNotMade) {
    QFile::remove(files.path(QStringLiteral("terminal.txt")));
    // The link points at a file that does not exist, so the name is taken but there is nothing to
    // read behind it.
    ASSERT_TRUE(QFile::link(files.path(QStringLiteral("elsewhere")),
                            files.path(QStringLiteral("terminal.txt"))));
    const QString why = files.path(QStringLiteral("terminal.txt")) +
                        QStringLiteral(" is a symbolic link, left alone");
    auto d = open(failure(why));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Open 'terminal' file"));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("The shipped catalogue could not be copied: ") + why +
                  QStringLiteral("\rWhere the program folder lacks a file, the shipped copy is "
                                 "read."));
    // The fixture's own catalogue has six entries, so a count above 60 shows that the shipped one
    // was read.
    EXPECT_GT(names(*d)->count(), 60);
    EXPECT_TRUE(names(*d)->isVisibleTo(d.get()));
    // Had the window written through the link, its target would now exist.
    EXPECT_FALSE(QFileInfo::exists(files.path(QStringLiteral("elsewhere"))));
}

// A search looks in the name, number, cable and notes, and runs on from match to match inside a
// single click on Ok.
TEST_F(TerminalWindow, searchWalksTheMatchesOfNumbersAndNotes) {
    auto d = open();
    click(*d, "cmd_search");
    auto* panel = child<QGroupBox>(*d, "p3d_pide_terminal");
    EXPECT_TRUE(panel->isVisibleTo(d.get()));
    EXPECT_EQ(panel->title(), QStringLiteral("Search Terminal"));
    // The panel takes the place of the lists, and the window's own OK is off until the search is
    // done.
    EXPECT_FALSE(names(*d)->isVisibleTo(d.get()));
    EXPECT_FALSE(child(*d, "CMD_OK_WEDGE")->isEnabled());
    child<QLineEdit>(*d, "txt_pide_name")->setText(QStringLiteral("12"));
    // Two answers for two matches: yes after HP 700/60 and yes after WYSE 60, then the third box
    // says there are no more. WYSE 60 holds 12 in both number and notes but counts once.
    prompt.answer_yes();
    prompt.answer_yes();
    click(*d, "cmd_pide_ok");
    const auto m = prompt.messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].title, QStringLiteral("Search 'Terminal'"));
    EXPECT_EQ(m[0].text, QStringLiteral("Search another Terminal ?."));
    EXPECT_EQ(m[2].title, QStringLiteral("Search 'terminal'"));
    EXPECT_EQ(m[2].text, QStringLiteral("No more matches !!"));
    EXPECT_EQ(m[2].icon, PromptIcon::Warning);
    // HP 700/60 by its cable V-12, then WYSE 60 by its number and notes.
    EXPECT_EQ(selected(*d), (QStringList{"WYSE 60", "V-07", "12"}));
    // The search ends with the panel closed and the last match still chosen.
    EXPECT_FALSE(panel->isVisibleTo(d.get()));
    EXPECT_TRUE(names(*d)->isVisibleTo(d.get()));

    prompt.clear();
    click(*d, "cmd_search");
    child<QLineEdit>(*d, "txt_pide_name")->setText(QStringLiteral("vt2"));
    // The typed vt2 finds DEC VT220 in spite of its case, and the no ends the search there, so one
    // message is raised.
    prompt.answer_no();
    click(*d, "cmd_pide_ok");
    EXPECT_EQ(selected(*d), (QStringList{"DEC VT220", "V-05", "8"}));
    EXPECT_EQ(prompt.messages().size(), 1u);

    prompt.clear();
    click(*d, "cmd_search");
    child<QLineEdit>(*d, "txt_pide_name")->setText(QStringLiteral("zz"));
    // Without a match no question comes, so no answer is queued. The box repeats the text in
    // capitals.
    click(*d, "cmd_pide_ok");
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("ZZ not found !!"));
    EXPECT_TRUE(prompt.unanswered().isEmpty());
}

// The lock is asked at each click on Add. Once past it, a refused entry keeps the panel open for
// correction, and a good one goes to the file, the lists and the state at once.
TEST_F(TerminalWindow, addBehindTheEditLock) {
    unlocked = false;
    auto d = open();
    click(*d, "cmd_add");
    EXPECT_FALSE(child<QGroupBox>(*d, "p3d_pide_terminal")->isVisibleTo(d.get()));
    unlocked = true;
    click(*d, "cmd_add");
    EXPECT_EQ(child<QGroupBox>(*d, "p3d_pide_terminal")->title(), QStringLiteral("Add Terminal"));
    child<QLineEdit>(*d, "txt_pide_name")->setText(QStringLiteral("ibm 3153"));
    // The number is checked against the range of the cell before anything is written.
    child<QLineEdit>(*d, "txt_pide_cfg")->setText(QStringLiteral("300"));
    child<QLineEdit>(*d, "txt_pide_cable")->setText(QStringLiteral("2"));
    child<QRadioButton>(*d, "opt_qrb_1")->setChecked(true);
    child<QLineEdit>(*d, "txt_pide_notes")->setText(QStringLiteral("set pc mode"));
    click(*d, "cmd_pide_ok");
    // Refused at entry; the panel keeps what was typed.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Add Terminal"));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("The configuration number must be between 0 and 255."));
    EXPECT_TRUE(child<QGroupBox>(*d, "p3d_pide_terminal")->isVisibleTo(d.get()));
    // Only the number is corrected, so the second Ok relies on the other fields being kept.
    child<QLineEdit>(*d, "txt_pide_cfg")->setText(QStringLiteral("3"));
    click(*d, "cmd_pide_ok");
    // The new row goes to its place by name, between IBM 3151 and OVER. The cable typed as 2 is
    // stored as V-02, the texts are put in capitals, and number 3 may be shared with IBM 3151.
    const QByteArray written = files.read(QStringLiteral("terminal.txt"));
    EXPECT_TRUE(
        written.contains("IBM 3151,3,V-03,QRB100/\r\nIBM 3153,3,V-02,QRB2/SET PC MODE\r\nOVER"));
    // An edit also renews the date in the first line of the file.
    EXPECT_TRUE(written.startsWith("rem --- LAST UPDATED: " +
                                   catalogue_date(QDate::currentDate()).toLatin1()));
    // The added terminal becomes the current one without the window's OK.
    EXPECT_EQ(state.terminal_name, QStringLiteral("IBM 3153"));
    EXPECT_EQ(names(*d)->count(), 7);
    EXPECT_EQ(names(*d)->currentItem()->text(), QStringLiteral("IBM 3153"));
}

TEST_F(TerminalWindow, theAddPanelsFieldsStartAtOnePlace) {
    auto d = open();
    // Positions are settled by the layout when the window is shown, so measuring before this would
    // compare unplaced fields.
    d->show();
    click(*d, "cmd_add");
    QApplication::processEvents();
    // Converts the field's corner to window coordinates, so fields can be compared even when their
    // parents differ.
    const auto left = [&](const char* name) {
        auto* field = child<QWidget>(*d, name);
        return field->mapTo(d.get(), QPoint(0, 0)).x();
    };
    for (const char* field : {"txt_pide_cfg", "txt_pide_cable", "txt_pide_notes"})
        EXPECT_EQ(left(field), left("txt_pide_name")) << field;
}

// Enter in a field of the entry panel runs its Ok once: one refusal, one box.
TEST_F(TerminalWindow, enterInAnEntryFieldRunsOkOnce) {
    auto d = open();
    // The key press goes to the widget with focus, which needs an active window.
    test::show_active(*d);
    // Each case holds one error and puts the focus in a different field. The comma is refused
    // because it parts the fields of a row in the file.
    const struct {
        const char* name;
        const char* field;  // where Enter is pressed
        QString text;
    } cases[] = {
        {"IBM 3153", "txt_pide_cable", QStringLiteral("All fields must be completed !!")},
        {"IBM, 3153", "txt_pide_notes", QStringLiteral("The terminal name cannot hold a comma.")},
    };
    for (const auto& c : cases) {
        click(*d, "cmd_add");
        child<QLineEdit>(*d, "txt_pide_name")->setText(QLatin1String(c.name));
        child<QLineEdit>(*d, "txt_pide_cfg")->setText(QStringLiteral("3"));
        // The cable is left empty only in the case that tests the missing field; otherwise it is
        // filled, so that the comma is the one thing wrong.
        child<QLineEdit>(*d, "txt_pide_cable")
            ->setText(QLatin1String(c.field) == "txt_pide_cable" ? QString() : QStringLiteral("2"));
        child<QLineEdit>(*d, "txt_pide_notes")->setText(QStringLiteral("set pc mode"));
        prompt.clear();
        child<QWidget>(*d, c.field)->setFocus(Qt::TabFocusReason);
        test::press(Qt::Key_Return);
        // Enter could reach Ok both through the field and through a default button. The second run
        // would show as a second message.
        ASSERT_EQ(prompt.messages().size(), 1u) << c.field;
        EXPECT_EQ(prompt.messages()[0].text, c.text);
        EXPECT_TRUE(child<QGroupBox>(*d, "p3d_pide_terminal")->isVisibleTo(d.get()));
        // Closes the panel the refusal left open, so the next case starts from the Add button
        // again.
        click(*d, "cmd_pide_cancel");
    }
    EXPECT_EQ(files.read(QStringLiteral("terminal.txt")), QByteArray(kCatalogue));
}

// Names are compared in capitals, so wyse 60 meets WYSE 60. The refusing pass comes first and
// leaves the file as it was for the second.
TEST_F(TerminalWindow, addingAnExistingNameOverwritesOnlyWhenTheUserAgrees) {
    for (const bool yes : {false, true}) {
        auto d = open();
        click(*d, "cmd_add");
        child<QLineEdit>(*d, "txt_pide_name")->setText(QStringLiteral("wyse 60"));
        child<QLineEdit>(*d, "txt_pide_cfg")->setText(QStringLiteral("9"));
        child<QLineEdit>(*d, "txt_pide_cable")->setText(QStringLiteral("2"));
        prompt.clear();
        yes ? prompt.answer_yes() : prompt.answer_no();
        click(*d, "cmd_pide_ok");
        ASSERT_EQ(prompt.messages().size(), 1u);
        EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Add 'Terminal'"));
        EXPECT_EQ(prompt.messages()[0].text,
                  QStringLiteral("The Terminal already exists.\rOverwrite ?."));
        EXPECT_EQ(prompt.messages()[0].buttons, PromptButtons::YesNo);
        // This question comes without a beep, unlike the one asked before a deletion.
        EXPECT_EQ(prompt.beeps(), 0);
        const QByteArray written = files.read(QStringLiteral("terminal.txt"));
        // Overwriting replaces the whole record: the notes were not typed, so NOTE 12 is gone.
        // With no QRB button touched the record gets QRB100.
        EXPECT_EQ(written.contains("WYSE 60,9,V-02,QRB100/\r\n"), yes);
        EXPECT_EQ(written.contains("WYSE 60,12,V-07,QRB100/NOTE 12\r\n"), !yes);
    }
}

// The name and the fixture's number 3 match IBM 3151, so it is the chosen row and Delete offers
// its name ready filled in.
TEST_F(TerminalWindow, deleteConfirmedEmptiesTheTerminalName) {
    state.terminal_name = QStringLiteral("IBM 3151");
    auto d = open();
    click(*d, "cmd_delete");
    EXPECT_EQ(child<QLineEdit>(*d, "txt_pide_name")->text(), QStringLiteral("IBM 3151"));
    prompt.answer_yes();
    click(*d, "cmd_pide_ok");
    const auto m = prompt.messages();
    // The question comes first, then the word that the terminal is deleted; the second needs no
    // answer.
    ASSERT_EQ(m.size(), 2u);
    // The window asks the catalogue's question, a beep before it.
    EXPECT_EQ(m[0].title, QStringLiteral("Delete 'Terminal'"));
    EXPECT_EQ(m[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompt.beeps(), 2);
    EXPECT_EQ(m[1].title, QStringLiteral("Delete Terminal"));
    EXPECT_EQ(m[1].text, QStringLiteral("Terminal: IBM 3151\ralready deleted !"));
    EXPECT_EQ(m[1].icon, PromptIcon::Warning);
    // The state must not go on naming a terminal the catalogue no longer has.
    EXPECT_TRUE(state.terminal_name.isEmpty());
    EXPECT_FALSE(files.read(QStringLiteral("terminal.txt")).contains("IBM 3151"));
    EXPECT_EQ(names(*d)->count(), 5);
}

// After each edit the three lists hold what a fresh reading of the file would
// show, row for row, with its date; also when another program changed the
// file while the window was open.
TEST_F(TerminalWindow, theRowsFollowEveryEditAsTheFileHoldsIt) {
    // Joins each row of the three lists into one string, for instance "YORK|V-01|2", so that a
    // column out of step shows up as a wrong row.
    const auto rows = [this](QWidget& window) {
        QStringList out;
        const auto* cables = child<QListWidget>(window, "lst_terminal_cable");
        const auto* numbers = child<QListWidget>(window, "lst_terminal_cfg");
        for (int i = 0; i < names(window)->count(); ++i)
            out << names(window)->item(i)->text() + QLatin1Char('|') + cables->item(i)->text() +
                       QLatin1Char('|') + numbers->item(i)->text();
        // Counts are compared too, since a surplus row at the end of a column would not be met by
        // the loop over the names.
        EXPECT_EQ(cables->count(), out.size());
        EXPECT_EQ(numbers->count(), out.size());
        return out;
    };
    // Reads the file afresh and joins its records in the same form, in file order, so the two
    // results can be compared directly.
    const auto file_rows = [this] {
        QStringList out;
        const auto read = read_catalogue(files.path(QStringLiteral("terminal.txt")));
        EXPECT_TRUE(read);
        for (const TerminalRecord& r : read->records)
            out << r.name + QLatin1Char('|') + r.cable + QLatin1Char('|') + r.number;
        return out;
    };
    // The answer is given only where a question comes: an unused one would
    // answer the next.
    const auto answer = [this](std::optional<bool> yes) {
        if (yes) *yes ? prompt.answer_yes() : prompt.answer_no();
    };
    const auto add = [&](QWidget& window, const char* name, const char* number,
                         std::optional<bool> yes) {
        click(window, "cmd_add");
        child<QLineEdit>(window, "txt_pide_name")->setText(QLatin1String(name));
        child<QLineEdit>(window, "txt_pide_cfg")->setText(QLatin1String(number));
        child<QLineEdit>(window, "txt_pide_cable")->setText(QStringLiteral("4"));
        answer(yes);
        click(window, "cmd_pide_ok");
    };
    // Types the name over the one the panel offers, so a row other than the chosen one can be
    // deleted.
    const auto remove = [&](QWidget& window, const char* name, bool yes) {
        click(window, "cmd_delete");
        child<QLineEdit>(window, "txt_pide_name")->setText(QLatin1String(name));
        answer(yes);
        click(window, "cmd_pide_ok");
    };
    auto d = open();
    const QString today = QStringLiteral(" Last updated: ") + catalogue_date(QDate::currentDate());
    // The steps work on one window and one file, each from what the last left, so their order
    // matters. After the three additions WYSE 60 is row 7; deleting HP 700/92 above it moves it to
    // row 6, and it must stay chosen there.
    const struct {
        const char* step;
        std::function<void()> edit;
        const char* chosen;  // the row chosen afterwards, or none
    } steps[] = {
        {"add in the middle", [&] { add(*d, "HP 700/70", "5", std::nullopt); }, "HP 700/70"},
        {"add at the end", [&] { add(*d, "ZENITH", "6", std::nullopt); }, "ZENITH"},
        {"add at the top", [&] { add(*d, "ADDS", "7", std::nullopt); }, "ADDS"},
        {"overwrite", [&] { add(*d, "IBM 3151", "9", true); }, "IBM 3151"},
        {"keep", [&] { add(*d, "WYSE 60", "9", false); }, "WYSE 60"},
        {"delete", [&] { remove(*d, "HP 700/92", true); }, "WYSE 60"},
        {"delete declined", [&] { remove(*d, "OVER", false); }, "WYSE 60"},
        {"delete the chosen", [&] { remove(*d, "WYSE 60", true); }, nullptr},
        {"changed behind the window",
         [&] {
             // Adds a row to the file without the window knowing, then edits through the window.
             // Writing back only the rows in the lists would lose YORK.
             files.write(QStringLiteral("terminal.txt"),
                         files.read(QStringLiteral("terminal.txt")) + "YORK,2,V-01,QRB2/\r\n");
             add(*d, "KEY", "8", std::nullopt);
         },
         "KEY"},
    };
    for (const auto& step : steps) {
        // Puts the step's name into the failure report, as the checks below are the same for each
        // step.
        SCOPED_TRACE(step.step);
        step.edit();
        EXPECT_EQ(rows(*d), file_rows());
        // The first step already renews the date, so a declined deletion later on finds today's
        // date as well.
        EXPECT_EQ(text(*d, "lbl_last_updated"), today);
        // There is no current item after the chosen terminal was deleted; an empty name stands for
        // that in the comparison.
        const QListWidgetItem* current = names(*d)->currentItem();
        EXPECT_EQ(current ? current->text() : QString(),
                  step.chosen ? QLatin1String(step.chosen) : QLatin1String());
        if (current) {
            EXPECT_EQ(text(*d, "p3d_terminal"), current->text());
        } else {
            // Nothing shows the deleted terminal any more, its notes included.
            EXPECT_EQ(selected(*d), QStringList({"", "", ""}));
            EXPECT_EQ(text(*d, "lbl_notes"), QString());
        }
    }
    EXPECT_TRUE(file_rows().contains(QStringLiteral("YORK|V-01|2")));
}

// A page takes 46 rows, so 47 is the smallest list that needs a second page, and the break can be
// checked by its last and first row.
TEST_F(TerminalWindow, printedListOf47RowsTakesTwoPages) {
    QByteArray catalogue = "rem --- LAST UPDATED: 12-13-2026\r\n";
    // The names run from TERMINAL 00 to TERMINAL 46 with two digits each, so a search for one
    // cannot match part of another. The first arg fills both places of %1.
    for (int i = 0; i < 47; ++i)
        catalogue += QStringLiteral("TERMINAL %1,%2,V-01,QRB2/NOTE %1\r\n")
                         .arg(i, 2, 10, QLatin1Char('0'))
                         .arg(i + 1)
                         .toLatin1();
    files.write(QStringLiteral("terminal.txt"), catalogue);
    auto d = open();
    click(*d, "cmd_printlist");
    const QString text = pdf_text(files.path(QStringLiteral("list.pdf")));
    // The last page ends in a form feed too, so the empty piece behind it is skipped.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << text.toStdString();
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Base Station CONNECTION LIST")));
        // The heading takes its month from the catalogue's date, 12-13-2026, and not from the day
        // of printing.
        EXPECT_TRUE(page.contains(QStringLiteral("December 2026")));
        EXPECT_TRUE(page.contains(QStringLiteral("PC or TERMINAL Model")));
        EXPECT_TRUE(page.contains(QStringLiteral("NOTES")));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("TERMINAL 45")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("TERMINAL 46")));
    // The footer "- n -"; the reader of the PDF drops the narrow blanks.
    const QRegularExpression footer(QStringLiteral("\\n\\s*-\\s*(\\d+)\\s*-\\s*$"));
    // The footer must be the last text on the page; the captured digits are the page number.
    EXPECT_EQ(footer.match(pages[0]).captured(1), QStringLiteral("1")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("TERMINAL 46")));
    EXPECT_EQ(footer.match(pages[1]).captured(1), QStringLiteral("2"));
    // Each row prints its QRB field once, so one QRB2 means one row on this page.
    EXPECT_EQ(pages[1].count(QStringLiteral("QRB2")), 1);

    // Printing reads the file again instead of using the rows in the lists, so a file gone in the
    // meantime is reported although the window still shows its entries.
    QFile::remove(files.path(QStringLiteral("terminal.txt")));
    prompt.clear();
    click(*d, "cmd_printlist");
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Printing Base Station CONNECTION list"));
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("'Terminal.txt' not found !!"));
}

// Without a printer the print dialog would offer nothing: the list goes to a
// PDF file the user names, or nowhere when the user declines.
TEST_F(TerminalWindow, printListWithoutAPrinterOffersAPdfFile) {
    // The question below depends on this flag, which the window asks for when printing.
    printer_installed = false;
    auto d = open();
    prompt.answer_no();
    click(*d, "cmd_printlist");
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Printing Base Station CONNECTION list"));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("No printer is installed.\rSave the list as a PDF file instead ?"));

    prompt.clear();
    prompt.answer_yes();
    // The name is given without an ending and the file is written as connections.pdf.
    prompt.answer_file(files.path(QStringLiteral("connections")));
    click(*d, "cmd_printlist");
    EXPECT_EQ(prompt.events().back().title, QStringLiteral("Save the CONNECTION list as PDF"));
    const QString text = pdf_text(files.path(QStringLiteral("connections.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Base Station CONNECTION LIST")));
    EXPECT_TRUE(text.contains(QStringLiteral("IBM 3151")));
    // The file choice is an event but not a message, so just the question is counted here.
    EXPECT_EQ(prompt.messages().size(), 1u);
}

// The printed list shows the notes as the window does, without the mark of
// the technical note that goes with them.
TEST_F(TerminalWindow, thePrintedNotesAreThoseTheWindowShows) {
    auto d = open();
    click(*d, "cmd_printlist");
    const QString text = pdf_text(files.path(QStringLiteral("list.pdf")));
    // The list is drawn from the notes as displayed, so the text is in capitals although the file
    // has it in small letters.
    EXPECT_TRUE(text.contains(QStringLiteral("POWER SUPPLY REQUIRED"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("LK201 KEYBOARD")));
    EXPECT_FALSE(text.contains(QStringLiteral("*01")));
    // HP 700/92 has nothing but its mark in the notes, so its place in the list is empty.
    EXPECT_FALSE(text.contains(QStringLiteral("*02")));
}

// The converter writes the catalogue without its QRB field, for use in a word processor, and asks
// before it replaces a file.
TEST_F(TerminalWindow, listConverterForTheSupervisor) {
    // Set before the window is opened, since the converter and the cable manager buttons are
    // hidden without it.
    state.supervisor_mode = true;
    auto d = open();
    const QString target = files.path(QStringLiteral("Wordlst.txt"));
    prompt.answer_file(target);
    click(*d, "cmd_lst_converter");
    EXPECT_EQ(prompt.events()[0].kind, ScriptedPrompt::Kind::SaveFile);
    EXPECT_EQ(prompt.events()[0].title,
              QStringLiteral("Convert terminal list for word proccessing"));
    // The filter, its pattern and the suggested file name come in one string, parted by bars.
    EXPECT_EQ(prompt.events()[0].text, QStringLiteral("Terminal file (*.txt)|*.txt|Wordlst.txt"));
    EXPECT_TRUE(files.read(QStringLiteral("Wordlst.txt"))
                    .contains("HP 700/92,17,V-01,*02\r\nIBM 3151,3,V-03,\r\n"));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Word conversion"));
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Conversion completed !"));

    // The content is changed so that a conversion in spite of the no would show.
    files.write(QStringLiteral("Wordlst.txt"), "keep");
    prompt.clear();
    prompt.answer_file(target);
    prompt.answer_no();
    click(*d, "cmd_lst_converter");
    EXPECT_EQ(files.read(QStringLiteral("Wordlst.txt")), "keep");
    // A declined overwrite ends there, without the message that the conversion is completed.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("File conversion for word proccessing"));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("The file ") + QDir::toNativeSeparators(target) +
                  QStringLiteral("\r\n already exists. Do you want overwrite ?"));
    click(*d, "cmd_cable_manager");
    EXPECT_EQ(opened, QStringList{"manager"});
}

// The lock starts closed, and its answer changes only once Enter is pressed in the field.
TEST(EditLock, acceptsThePasswordInAnyCaseAndForgetsWhatWasTyped) {
    ScriptedPrompt prompt;
    // The first pair differs from the password only in case and passes; the second is one letter
    // short and must fail, so a matching beginning is not enough.
    for (const auto& [typed, answer] : {std::pair{"PlUmB", true}, std::pair{"plum", false}}) {
        CataloguePasswordDialog lock(QStringLiteral("plumb"), prompt);
        EXPECT_EQ(lock.windowTitle(), QStringLiteral("Password"));
        auto* field = child<QLineEdit>(lock, "txt_password");
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        // The field takes no more letters than the password plumb has.
        EXPECT_EQ(field->maxLength(), 5);
        field->setText(QLatin1String(typed));
        // Typing alone does not open the lock, even when the text is right.
        EXPECT_FALSE(lock.answer());
        emit field->returnPressed();
        EXPECT_EQ(lock.answer(), answer) << typed;
        EXPECT_TRUE(field->text().isEmpty());
    }
    // The prompt is shared by both passes, so this is the sum of the two dialogs.
    EXPECT_EQ(prompt.beeps(), 2);
}

// Gives the cable windows an empty folder. Each test copies in just the files it wants found, so a
// missing file is set up by leaving it out.
class CableWindows : public ::testing::Test {
protected:
    QString folder() const { return files.path(QString()); }
    // The names keep the case of the shipped files. QFile::copy does not replace a file that is
    // already there.
    void copy_data(const QStringList& names) {
        for (const QString& n : names) QFile::copy(QDir(kData).filePath(n), files.path(n));
    }
    test::TempFiles files;
    ScriptedPrompt prompt;
};

// Covers the whole way of a drawing: the index gives the pictures and labels of V-04, the sheet
// shows them, and the print holds the same texts.
TEST_F(CableWindows, drawingOfACableWithItsPicturesAndLabels) {
    // The index and the three pictures this cable uses: keyboard, system and base.
    copy_data({"cables.yxx", "DIN5F.bxx", "MDIN6M.bxx", "QRBCONN.BXX"});
    CableSheetDialog sheet(prompt, folder(), QStringLiteral("PC AT ON PS/2"),
                           QStringLiteral("V-04"));
    EXPECT_EQ(sheet.objectName(), QStringLiteral("frm_cables"));
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Cable Sheet"));
    EXPECT_TRUE(prompt.events().empty());
    CableDrawing& d = *sheet.drawing();
    EXPECT_EQ(d.cable_name_label()->text(), QStringLiteral("CABLE V-04"));
    EXPECT_EQ(d.terminal_label()->text(), QStringLiteral("TERMINAL: PC AT ON PS/2"));
    EXPECT_EQ(d.document_label()->text(),
              QStringLiteral("Generated Quayline. Rev 0. ") + catalogue_date(QDate::currentDate()));
    EXPECT_EQ(d.keyboard_picture()->pixmap().size(), QSize(160, 120));
    EXPECT_EQ(d.system_picture()->pixmap().size(), QSize(160, 120));
    EXPECT_EQ(d.base_picture()->pixmap().size(), QSize(160, 120));
    EXPECT_EQ(d.keyboard_pin_labels()[0]->text(), QStringLiteral("1 CLK"));
    EXPECT_EQ(d.system_pin_labels()[0]->text(), QStringLiteral("5 CLK"));
    // Base label 7 belongs to pin 8, as the list starts at 0. On the system side the order is the
    // cable's own, so label 0 shows pin 5.
    EXPECT_EQ(d.base_pin_labels()[7]->text(), QStringLiteral("8 N.C."));
    // Four files were copied in, so a fifth would be something left over from reading the
    // pictures.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 4) << "no work file left behind";

    // The printer questions are set on the sheet itself; here one is said to be installed, so
    // printing goes through the setup function.
    sheet.set_printer_installed([] { return true; });
    sheet.set_printer_setup(
        [this](QPrinter& p) { return to_pdf(p, files.path(QStringLiteral("cable.pdf"))); });
    click(sheet, "cmd_print_cable");
    const QString text = pdf_text(files.path(QStringLiteral("cable.pdf")));
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << "one page";
    for (const char* expected :
         {"CABLE V-04", "TERMINAL: PC AT ON PS/2", "1 KB CLK", "4 +5V", "SHIELD"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // Printing must leave the window's own controls in view.
    EXPECT_TRUE(child(sheet, "cmd_ok_cables")->isVisibleTo(&sheet));
}

// Without a printer the cable is offered as a PDF named after it, with the
// question the list and the sheet ask.
TEST_F(CableWindows, printWithoutAPrinterOffersAPdfFileNamedAfterTheCable) {
    copy_data({"cables.yxx", "DB9F.bxx", "QRBCONN.BXX"});
    CableSheetDialog sheet(prompt, folder(), QStringLiteral("PC SERIAL PORT (DB9)"),
                           QStringLiteral("K-27"));
    sheet.set_printer_installed([] { return false; });
    // Starts the record afresh, so the counts below concern the printing alone.
    prompt.clear();
    prompt.answer_yes();
    prompt.answer_file(files.path(QStringLiteral("k27")));
    click(sheet, "cmd_print_cable");
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("No printer is installed.\rSave the cable drawing as a PDF file "
                             "instead ?"));
    // The last event is the file choice, and the name it suggests is made from the cable.
    EXPECT_EQ(prompt.events().back().text, QStringLiteral("PDF file (*.pdf)|*.pdf|Cable K-27.pdf"));
    EXPECT_TRUE(
        pdf_text(files.path(QStringLiteral("k27.pdf"))).contains(QStringLiteral("CABLE K-27")));
    // Both queued answers must have been asked for, the yes and the file name.
    EXPECT_TRUE(prompt.script_used_up());
}

// The drawing is made whole before the user's file is replaced: a file that
// cannot be written is told and left as it was.
TEST_F(CableWindows, aPdfThatCannotBeWrittenLeavesTheFileAsItWas) {
    copy_data({"cables.yxx", "DB9F.bxx", "QRBCONN.BXX"});
    CableSheetDialog sheet(prompt, folder(), QStringLiteral("PC SERIAL PORT (DB9)"),
                           QStringLiteral("K-27"));
    sheet.set_printer_installed([] { return false; });
    const QString target = files.path(QStringLiteral("k27.pdf"));
    files.write(QStringLiteral("k27.pdf"), "old drawing");
    // Takes away the right to write, which makes the saving fail after the user has agreed to it.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    prompt.clear();
    // The answers are used in this order: save as PDF, the file to save to, and overwrite.
    prompt.answer_yes();
    prompt.answer_file(target);
    prompt.answer_yes();  // overwrite
    click(sheet, "cmd_print_cable");
    // The two questions and the failure; the file choice does not count as a message.
    ASSERT_EQ(prompt.messages().size(), 3u);
    EXPECT_EQ(prompt.messages()[2].title, QStringLiteral("Print Cable"));
    EXPECT_TRUE(prompt.messages()[2].text.startsWith(QStringLiteral("The file ") + target +
                                                     QStringLiteral(" could not be written.\r")))
        << prompt.messages()[2].text.toStdString();
    EXPECT_EQ(files.read(QStringLiteral("k27.pdf")), QByteArray("old drawing"));
}

// Pictures and labels come by separate ways: a picture without a name or without a file stays
// empty, while the pin texts from the index are still filled in.
TEST_F(CableWindows, emptyPictureFieldLeavesThePictureEmptyButFillsTheLabels) {
    copy_data({"cables.yxx", "DB9F.bxx"});  // no base picture either
    CableSheetDialog sheet(prompt, folder(), QStringLiteral("PC SERIAL PORT (DB9)"),
                           QStringLiteral("K-27"));
    CableDrawing& d = *sheet.drawing();
    EXPECT_TRUE(d.keyboard_picture()->pixmap().isNull());
    EXPECT_FALSE(d.system_picture()->pixmap().isNull());
    EXPECT_TRUE(d.base_picture()->pixmap().isNull());
    EXPECT_EQ(d.system_pin_labels()[4]->text(), QStringLiteral("2 RXD"));
    EXPECT_EQ(d.base_pin_labels()[6]->text(), QStringLiteral("7 TXD"));
}

// The first pass has the index but no cable V-99 in it; the second has no index either, and then
// both messages come, the index first.
TEST_F(CableWindows, missingCableOrIndexIsToldWithEmptyLabels) {
    for (const bool index : {true, false}) {
        if (index)
            copy_data({"cables.yxx"});
        else
            QFile::remove(files.path(QStringLiteral("cables.yxx")));
        prompt.clear();
        CableSheetDialog sheet(prompt, folder(), QStringLiteral("X"), QStringLiteral("V-99"));
        QStringList texts;
        for (const auto& m : prompt.messages()) {
            EXPECT_EQ(m.title, QStringLiteral("Cables"));
            EXPECT_EQ(m.icon, PromptIcon::Error);
            texts << m.text;
        }
        const QStringList expected =
            index ? QStringList{"Cable not available."}
                  : QStringList{"Cables file not available.Please check it out.",
                                "Cable not available."};
        EXPECT_EQ(texts, expected);
        // The labels for the terminal and the cable stay empty too, although both names were given
        // to the window.
        for (QLabel* l : sheet.findChildren<QLabel*>()) EXPECT_TRUE(l->text().isEmpty());
    }
}

// Converts a picture to .bxx and back, so the second half checks the first: the bytes must return
// to those of the original file.
TEST_F(CableWindows, managerConvertsBothWaysAndAsksBeforeOverwriting) {
    // Reads a shipped bitmap as raw bytes, to be compared with the converted files.
    const QByteArray bmp = [] {
        QFile f(QDir(kData).filePath(QStringLiteral("ShowDetails.bmp")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Capitals and a second dot are in the name on purpose: the list shows it in small letters,
    // and the file must still be found under its real name.
    files.write(QStringLiteral("Wiring.Rev.bmp"), bmp);
    CableManagerDialog manager(prompt, folder());
    EXPECT_EQ(manager.windowTitle(), QStringLiteral("Cable File Manager"));
    auto* bmps = child<QListWidget>(manager, "lst_bmps");
    auto* bxxs = child<QListWidget>(manager, "lst_bxxs");
    ASSERT_EQ(bmps->count(), 1);
    EXPECT_EQ(bmps->item(0)->text(), QStringLiteral("wiring.rev.bmp"));

    // No row is chosen yet, so the click must be refused and no file made.
    click(manager, "cmd_to_bxx");
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral(".bxx file conversion"));
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("A file must be selected !"));
    EXPECT_EQ(bxxs->count(), 0);

    prompt.clear();
    bmps->setCurrentRow(0);
    click(manager, "cmd_to_bxx");
    // The new name is cut at the first dot, so wiring.rev.bmp gives wiring.bxx and not
    // wiring.rev.bxx.
    EXPECT_EQ(prompt.messages().back().text, QStringLiteral("wiring.bxx already generated"));
    EXPECT_EQ(prompt.messages().back().icon, PromptIcon::Information);
    ASSERT_EQ(bxxs->count(), 1);
    // The comparison starts at the second byte, so the first is left out of it; from there on the
    // content must be unchanged.
    EXPECT_EQ(files.read(QStringLiteral("wiring.bxx")).mid(1), bmp.mid(1));

    QFile::remove(files.path(QStringLiteral("Wiring.Rev.bmp")));
    for (const bool yes : {false, true}) {
        // Written anew in each pass, so the question comes both times and the kept content can be
        // told from the converted one.
        files.write(QStringLiteral("wiring.bmp"), "old");
        child<QListWidget>(manager, "lst_bxxs")->setCurrentRow(0);
        prompt.clear();
        yes ? prompt.answer_yes() : prompt.answer_no();
        click(manager, "cmd_to_bmp");
        EXPECT_EQ(prompt.messages()[0].title, QStringLiteral(".bmp file conversion"));
        EXPECT_EQ(prompt.messages()[0].text,
                  QStringLiteral("wiring.bmp already exists.Overwrite ?"));
        EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Question);
        // Here the whole file is compared, the first byte included, so converting back must
        // restore the original exactly.
        EXPECT_EQ(files.read(QStringLiteral("wiring.bmp")), yes ? bmp : QByteArray("old"));
    }
}

}  // namespace
}  // namespace quayline
