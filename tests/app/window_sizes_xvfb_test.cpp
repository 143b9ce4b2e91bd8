// Windows under a window manager, as a user sees them: each keeps one size
// and place while its parts come and go, and its title bar has room for its
// whole caption. Pictures of each, title bar included, land under
// screenshots/ in this test's build folder for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cstdio>
#include <memory>

#include "app/main_window.h"
#include "catalogue/terminal_dialog.h"
#include "dialogs/serial_number_dialog.h"
#include "dialogs/technical_note_window.h"
#include "format/data_format_dialog.h"
#include "format/mask_function_dialog.h"
#include "format/masks_dialog.h"
#include "sheets/sheet_header_dialog.h"
#include "support/recording_actions.h"
#include "support/scripted_prompt.h"
#include "support/state_fixtures.h"
#include "support/temp_files.h"
#include "support/window_layout.h"
#include "support/xvfb_display.h"

// Last: Xlib defines names Qt uses.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace quayline {
namespace {

constexpr int E = 0xFE, Z = 0xFF;

// Asked before the suite's main starts the X server: these windows are looked
// at as a window manager frames them.
const bool kWindowManagerAsked = qputenv("QUAYLINE_TEST_WINDOW_MANAGER", "openbox");

// Shows the window and waits until the window manager has framed it.
void show_managed(QWidget& window) {
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (window.frameGeometry() == window.geometry() && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Time for the window and its frame to be painted on the screen.
    waited.restart();
    while (waited.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The window with its frame and title bar, as the screen shows it.
void save_screenshot(QWidget& window, const QString& name) {
    QApplication::processEvents();
    const QString folder = QStringLiteral(QUAYLINE_SCREENSHOTS);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QRect frame = window.frameGeometry();
    const QPixmap picture =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    ASSERT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    std::printf("screenshot: %s\n", qPrintable(path));
}

// Room in the title bar for the whole caption in a bold face.
void expect_caption_fits(const QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    EXPECT_GE(window.width(), QFontMetrics(bold).horizontalAdvance(window.windowTitle()))
        << window.windowTitle().toStdString();
}

// The window, frame and title bar included, in the middle of its screen, so
// a window that grew or shrank without re-centring shows as moved. (It is
// placed by its inner size before the window manager adds the frame: half a
// title bar of difference is allowed.)
void expect_centred(const QWidget& window) {
    const QRect screen = window.screen()->geometry();
    const QPoint middle = window.frameGeometry().center();
    EXPECT_NEAR(middle.x(), screen.center().x(), 2) << window.objectName().toStdString();
    EXPECT_NEAR(middle.y(), screen.center().y(), 16) << window.objectName().toStdString();
}

class WindowSizes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kWindowManagerAsked);
        QUAYLINE_NEED_XVFB();
    }

    AppState state = [] {
        AppState s;
        test::load_defaults(s);
        s.cfg_loaded = true;
        return s;
    }();
    ScriptedPrompt prompt;
};

TEST_F(WindowSizes, masksKeepTheirSizeAsFunctionsShowAndCountsGrow) {
    // Mask 1 of nine characters: its functions make a text of ten and more.
    state.cfg_image.set(81, 9);
    int a = 91;
    for (int v : {0x60, 5, 2, 0x60, 1, 1, 0x60, 2, 2, E, E, E, E, E, Z})
        state.cfg_image.set(a++, v);
    state.cfg_size = a;
    prompt.answer_input(QString());
    MasksDialog dialog(state, prompt);
    show_managed(dialog);
    const std::string first = test::window_layout(dialog);
    save_screenshot(dialog, QStringLiteral("masks-first-function"));
    for (int step = 0; step < 2; ++step) {
        dialog.findChild<QPushButton*>(QStringLiteral("cmd_next_mask"))->click();
        EXPECT_EQ(test::window_layout(dialog), first) << "after >> " << step + 1;
    }
    save_screenshot(dialog, QStringLiteral("masks-third-function"));
    dialog.findChild<QComboBox*>(QStringLiteral("cmb_active_mask"))->setCurrentIndex(1);
    emit dialog.findChild<QComboBox*>(QStringLiteral("cmb_active_mask"))->activated(1);
    EXPECT_EQ(test::window_layout(dialog), first) << "an empty mask";
    expect_centred(dialog);
}

TEST_F(WindowSizes, theFunctionDialogKeepsItsSizeForEveryKind) {
    MaskFunctionDialog dialog({FunctionDialogMode::Add, 9, std::nullopt, 0});
    show_managed(dialog);
    const std::string opened = test::window_layout(dialog);
    auto* kinds = dialog.findChild<QComboBox*>(QStringLiteral("cmb_func_function"));
    for (int kind = 0; kind < kinds->count(); ++kind) {
        kinds->setCurrentIndex(kind);
        emit kinds->activated(kind);
        EXPECT_EQ(test::window_layout(dialog), opened) << kinds->itemText(kind).toStdString();
    }
    save_screenshot(dialog, QStringLiteral("mask-function"));
    expect_caption_fits(dialog);
}

TEST_F(WindowSizes, dataFormatKeepsItsSizeWhenASetTurnsToScancodes) {
    std::unique_ptr<DataFormatDialog> dialog = std::make_unique<DataFormatDialog>(state, prompt);
    show_managed(*dialog);
    const std::string opened = test::window_layout(*dialog);
    save_screenshot(*dialog, QStringLiteral("data-format"));
    dialog->findChild<QPushButton*>(QStringLiteral("cmd_scan_subs_1"))->click();
    EXPECT_EQ(test::window_layout(*dialog), opened);
    save_screenshot(*dialog, QStringLiteral("data-format-scancode"));
    dialog->accept();
    // Reopened with a set in scancode mode: the same size.
    dialog = std::make_unique<DataFormatDialog>(state, prompt);
    show_managed(*dialog);
    EXPECT_EQ(test::window_layout(*dialog), opened);
}

// The layout's parts that belong (or not) to the entry panel, whose own
// buttons have no place until it first shows.
std::string layout_part(const QWidget& window, bool entry_panel) {
    QStringList kept;
    const QStringList parts =
        QString::fromStdString(test::window_layout(window)).split(QStringLiteral("; "));
    for (const QString& part : parts)
        if (part.startsWith(QStringLiteral("cmd_pide")) == entry_panel) kept << part;
    return kept.join(QStringLiteral("; ")).toStdString();
}

class CatalogueSizes : public WindowSizes {
protected:
    std::unique_ptr<TerminalDialog> open_catalogue(const QByteArray& catalogue) {
        files.write(QStringLiteral("terminal.txt"), catalogue);
        const QString data = QStringLiteral(QUAYLINE_SOURCE_DATA_DIR);
        auto dialog = std::make_unique<TerminalDialog>(
            state, prompt, CatalogueFolders{files.path(QString()), data, {}});
        dialog->windows().edit_lock = [] { return true; };
        return dialog;
    }
    test::TempFiles files;
};

TEST_F(CatalogueSizes, theCatalogueKeepsItsSizeWhileItsPanelsTakeTurns) {
    auto dialog = open_catalogue(
        "rem --- LAST UPDATED: 12-13-2026\r\nIBM 3151,3,V-03,QRB100/\r\nVT220,12,V-07,QRB2/\r\n");
    show_managed(*dialog);
    const std::string opened = layout_part(*dialog, false);
    const QRect place = dialog->geometry();
    save_screenshot(*dialog, QStringLiteral("catalogue"));
    std::string entry_panel;
    for (const char* command : {"cmd_search", "cmd_add", "cmd_delete"}) {
        dialog->findChild<QPushButton*>(QLatin1String(command))->click();
        EXPECT_EQ(layout_part(*dialog, false), opened) << command;
        // The panel's own buttons stay put whichever command opened it.
        if (entry_panel.empty()) entry_panel = layout_part(*dialog, true);
        EXPECT_EQ(layout_part(*dialog, true), entry_panel) << command;
        EXPECT_EQ(dialog->geometry(), place) << command;
        save_screenshot(*dialog, QStringLiteral("catalogue-") + QLatin1String(command + 4));
        dialog->findChild<QPushButton*>(QStringLiteral("cmd_pide_cancel"))->click();
        EXPECT_EQ(layout_part(*dialog, false), opened) << command << " cancelled";
    }
    // The bottom row is whole inside the window.
    const auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("CMD_OK_WEDGE"));
    EXPECT_LE(ok->mapTo(dialog.get(), QPoint(0, ok->height())).y(), dialog->height());
    expect_centred(*dialog);
}

TEST_F(CatalogueSizes, longNamesFromAUsersFileNeverWidenTheWindow) {
    const QByteArray plain = "IBM 3151,3,V-03,QRB100/\r\n";
    auto reference = open_catalogue(plain);
    show_managed(*reference);
    const QSize size = reference->size();
    reference.reset();
    for (const int length : {75, 100000}) {
        const QByteArray name(length, 'W');
        state.terminal_name = QString::fromLatin1(name);
        state.cfg_image.set(0, 3);
        auto dialog =
            open_catalogue(plain + name + ",3,V-03,QRB100/" + QByteArray(length, 'N') + "\r\n");
        show_managed(*dialog);
        EXPECT_EQ(dialog->size(), size) << length;
        // The whole name stays behind the cut.
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("p3d_terminal"))->text().size(),
                  length);
        if (length == 75) save_screenshot(*dialog, QStringLiteral("catalogue-long-name"));
    }
}

TEST_F(WindowSizes, captionsFitTheirTitleBars) {
    SerialNumberDialog serial(state, prompt);
    show_managed(serial);
    expect_caption_fits(serial);
    save_screenshot(serial, QStringLiteral("serial-number"));

    SheetHeaderDialog header(state, prompt, QDate(2026, 12, 14));
    show_managed(header);
    expect_caption_fits(header);
    save_screenshot(header, QStringLiteral("sheet-header"));
}

TEST_F(WindowSizes, technicalNotesAreTheirDesignedSize) {
    for (const int note : {1, 2}) {
        const QString picture = QDir(QStringLiteral(QUAYLINE_SOURCE_DATA_DIR))
                                    .filePath(QStringLiteral("TechnicalNote0%1.bmp").arg(note));
        TechnicalNoteWindow window(note, picture);
        show_managed(window);
        // 9600 x 8310 twips.
        EXPECT_EQ(window.size(), QSize(640, 554)) << note;
        // The steps' list ends at the end of a line, never through one.
        auto* steps = window.findChild<QListWidget*>(QStringLiteral("steps_list"));
        const int room = steps->viewport()->height();
        const int line = steps->fontMetrics().lineSpacing();
        for (int row = 0; row < steps->count(); ++row) {
            const QRect rect = steps->visualItemRect(steps->item(row));
            if (rect.top() < room && rect.bottom() >= room) {
                EXPECT_EQ((room - rect.top()) % line, 0) << "note " << note << ", step " << row;
            }
        }
        save_screenshot(window, QStringLiteral("technical-note-%1").arg(note));
    }
}

// The actions the window manager offers for a window (_NET_WM_ALLOWED_ACTIONS),
// by name.
QStringList allowed_actions(const QWidget& window) {
    QStringList names;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return names;
    const Atom allowed = XInternAtom(display, "_NET_WM_ALLOWED_ACTIONS", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window.winId(), allowed, 0, 64, False, XA_ATOM, &type, &format,
                           &items, &left, &data) == Success &&
        data) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < items; ++i)
            if (char* name = XGetAtomName(display, atoms[i])) {
                names << QString::fromLatin1(name);
                XFree(name);
            }
        XFree(data);
    }
    XCloseDisplay(display);
    return names;
}

// A window whose size cannot change says so: no maximise button, nothing to
// drag its border with.
// Every caption keeps clear of its button's borders, the longest in a column
// ("Remove Active Mask", "Base Station Serial Number") too.
TEST_F(WindowSizes, buttonCaptionsKeepClearOfTheirBorders) {
    test::RecordingActions actions;
    MainWindow main_window(state, prompt, actions);
    DataFormatDialog format(state, prompt);
    prompt.answer_input(QString());  // the masks' sample text
    MasksDialog masks(state, prompt);
    for (QWidget* window : std::initializer_list<QWidget*>{&main_window, &format, &masks}) {
        show_managed(*window);
        const int margin = window->style()->pixelMetric(QStyle::PM_ButtonMargin);
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(window)) continue;
            const int caption =
                button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
            EXPECT_GE(button->width() - caption, 4 * margin)
                << window->objectName().toStdString() << " " << button->text().toStdString();
        }
        window->hide();
    }
}

TEST_F(WindowSizes, fixedWindowsCannotBeMaximisedOrResized) {
    test::RecordingActions actions;
    MainWindow main_window(state, prompt, actions);
    DataFormatDialog format(state, prompt);
    prompt.answer_input(QString());  // the masks' sample text
    MasksDialog masks(state, prompt);
    const QString picture = QDir(QStringLiteral(QUAYLINE_SOURCE_DATA_DIR))
                                .filePath(QStringLiteral("TechnicalNote01.bmp"));
    TechnicalNoteWindow note(1, picture);
    for (QWidget* window : std::initializer_list<QWidget*>{&main_window, &format, &masks, &note}) {
        show_managed(*window);
        const QStringList offered = allowed_actions(*window);
        ASSERT_FALSE(offered.isEmpty()) << window->objectName().toStdString();
        for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                   "_NET_WM_ACTION_RESIZE"})
            EXPECT_FALSE(offered.contains(QLatin1String(action)))
                << window->objectName().toStdString() << " " << action;
        window->hide();
    }
}

}  // namespace
}  // namespace quayline
