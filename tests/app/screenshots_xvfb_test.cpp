// Pictures of windows at work on an X server of their own, for a person to
// look at (saved under screenshots/ in this test's build folder), with the
// checks that the windows keep their size while they change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPixmap>
#include <cstdio>

#include "core/app_state.h"
#include "core/param_table.h"
#include "link/communications_dialog.h"
#include "link/link_flow.h"
#include "link/recording_connection.h"
#include "sheets/command_list.h"
#include "sheets/print_configuration_window.h"
#include "sheets/sheet_pages.h"
#include "support/scripted_prompt.h"
#include "support/window_layout.h"
#include "support/xvfb_display.h"

namespace quayline {
namespace {

// Drops the picture, so the sheet window can be built without touching the display's clipboard.
class NoClipboard : public ImageClipboard {
public:
    void set_image(const QImage&) override {}
};

struct NoWindows : CommunicationsDialog::Host {
    void open_link_parameters() override {}
};

// Saves what the window shows and prints where it went.
void save_screenshot(QWidget& window, const QString& name) {
    // Lets pending layout and paint events run first, so that the picture shows the window as it
    // has settled.
    QApplication::processEvents();
    const QString folder = QStringLiteral(QUAYLINE_SCREENSHOTS);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    // A failed ASSERT leaves only this function: the failure is recorded, and the calling test
    // goes on with its own checks.
    ASSERT_TRUE(window.grab().save(path, "PNG")) << path.toStdString();
    std::printf("screenshot: %s\n", qPrintable(path));
}

AppState loaded_state() {
    AppState state;
    const auto cells = default_configuration();
    // The image and both copies get the same cells, so the state counts as loaded with no changes
    // against the file or the base.
    for (int a = 0; a < kDefaultCfgSize; ++a) {
        state.cfg_image.set(a, cells[a]);
        state.cfg_file_copy.set(a, cells[a]);
        state.cfg_base_copy.set(a, cells[a]);
    }
    state.cfg_size = kDefaultCfgSize;
    state.cfg_loaded = true;
    return state;
}

// The widest picture among the commands shown on one page.
int widest_on_page(const ComposedPage& page, const QStringList& commands) {
    QStringList shown;
    // A position holds an index into the command list, so this must be the same list the pages
    // were composed from.
    for (const PagePosition& p : page.positions) shown << commands[p.command];
    return widest_sheet_picture(shown);
}

TEST(Screenshots, sheetWindowKeepsItsSizeOnPagesOfDifferentWidths) {
    QUAYLINE_NEED_XVFB();
    AppState state = loaded_state();
    // Six preambles: a first page of long barcodes, a second of one short one.
    for (int i = 0; i < 6; ++i) state.cfg_image.set(0x02 + i, 'A' + i);
    QStringList commands = build_command_list(state.cfg_image, state.cfg_size);
    apply_sheet_options(commands, false, rs485_print_options(state.cfg_image));
    const std::vector<ComposedPage> pages = compose_sheet_pages(commands);
    ASSERT_EQ(pages.size(), 2u);
    // Pages of equal width would fit the same window anyway, and the comparison of layouts at the
    // end would show nothing.
    ASSERT_NE(widest_on_page(pages[0], commands), widest_on_page(pages[1], commands));

    ScriptedPrompt prompt;
    NoClipboard clipboard;
    PrintConfigurationWindow sheet(prompt, clipboard);
    const SheetHeader header{QStringLiteral("Harbour Stores"), QStringLiteral("Dock 4"),
                             QStringLiteral("03-07-2026"), QStringLiteral("dock4.cfg")};
    QStringList captions;
    for (const ComposedPage& page : pages)
        for (const PagePosition& p : page.positions) captions << p.caption;
    // Gets the widest picture and the captions of all the pages before the first is shown, so the
    // window can take a size that fits each of them.
    sheet.prepare_sheet(header, widest_sheet_picture(commands), captions);

    std::vector<std::string> layouts;
    for (const ComposedPage& composed : pages) {
        const Result<SheetPage> page = drawn_sheet_page(header, composed, commands);
        ASSERT_TRUE(page.ok());
        sheet.show_page(*page);
        sheet.show();
        save_screenshot(sheet, QStringLiteral("sheet_page_%1").arg(composed.number));
        layouts.push_back(test::window_layout(sheet));
    }
    EXPECT_EQ(layouts[1], layouts[0]);
    sheet.hide();
}

TEST(Screenshots, communicationsDialogKeepsItsSizeDuringALoad) {
    QUAYLINE_NEED_XVFB();
    AppState state = loaded_state();
    // Sends the load through the keyboard connection, the one that can run a callback in the
    // middle of its work.
    state.link_kind = LinkKind::Keyboard;
    ScriptedPrompt prompt;
    HeadlessFlowHost host;
    test::RecordingConnection serial;
    test::PausingConnection keyboard;
    LinkFlow link(state, prompt, host, serial, keyboard, {1, 1, 1});
    NoWindows windows;
    CommunicationsDialog dialog(state, link, windows);
    dialog.show();
    save_screenshot(dialog, QStringLiteral("communications_idle"));
    const std::string before = test::window_layout(dialog);

    std::string during;
    bool shown = false;
    // Called from inside click() below, while the load is under way. It stores what it sees, and
    // the checks follow once the click has returned.
    keyboard.during = [&] {
        shown = dialog.findChild<QGroupBox*>(QStringLiteral("p3d_barraload"))->isVisible();
        save_screenshot(dialog, QStringLiteral("communications_loading"));
        during = test::window_layout(dialog);
    };
    dialog.findChild<QPushButton*>(QStringLiteral("load_button"))->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(during, before);
    // Compared once more after the load, since hiding the progress box could move things just as
    // showing it could.
    EXPECT_EQ(test::window_layout(dialog), before);
}

}  // namespace
}  // namespace quayline
