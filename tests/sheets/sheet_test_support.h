/*
 * Runs the Print Configuration flow to its end with no user present. SetUp() loads the default
 * configuration into `state` and writes the browser settings; a test may then change cells, and
 * run() calls print_configuration() while a timer fills in the windows that appear. The fakes take
 * the place of browser, locator and clipboard and keep what they are given in lists. These lists,
 * `state` and the returned pages are what a test checks after run().
 */
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

#include "core/param_table.h"
#include "platform/browser_launcher.h"
#include "platform/image_clipboard.h"
#include "sheets/print_configuration_flow.h"
#include "sheets/print_configuration_window.h"
#include "support/scripted_prompt.h"
#include "support/temp_files.h"

namespace quayline::test {

// Records what would have been started instead of starting a browser.
class FakeLauncher : public BrowserLauncher {
public:
    Status start(const QString& program, const QStringList& arguments) override {
        // Recorded before `result` is looked at, so a start that fails is in the list too.
        started.push_back({program, arguments});
        if (!result) return failure(reason);
        return {};
    }
    std::vector<std::pair<QString, QStringList>> started;
    bool result = true;
    QString reason = QStringLiteral("could not be started");
};

// Records where the user would have been asked for the browser.
class FakeLocator : public BrowserLocator {
public:
    void locate_browser(const QString& name, const QString& exe) override {
        located.push_back({name, exe});
    }
    std::vector<std::pair<QString, QString>> located;
};

class FakeClipboard : public ImageClipboard {
public:
    void set_image(const QImage& image) override { images.push_back(image); }
    std::vector<QImage> images;
};

// Finds a window by object name among the visible ones, so a closed dialog that still exists is
// passed over. The search ends at the first match: if that widget is not a T, the cast gives null,
// as when nothing was found.
template <typename T>
T* visible_top_level(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return qobject_cast<T*>(w);
    return nullptr;
}

// A program with the default configuration loaded, its sheet services
// pointing at a temporary program folder with a stand-in browser.
class SheetRun : public ::testing::Test {
protected:
    struct Answers {
        QString customer;
        QString sheet_name;
        bool just_modify = false;
    };
    // What the user saw on one page.
    struct Page {
        QString label;
        // Runs parallel to `captions`: with positions 0 and 2 shown, this holds {0, 2} and
        // `captions` has two entries.
        std::vector<int> shown;
        QStringList captions;  // of the shown positions
        SheetPage page;
        QRect window;       // the sheet window's frame
        QRect next_button;  // "&Next >>>" on the screen
    };

    void SetUp() override {
        const auto cells = default_configuration();
        for (int a = 0; a < kDefaultCfgSize; ++a) state.cfg_image.set(a, cells[a]);
        state.cfg_size = kDefaultCfgSize;
        state.cfg_loaded = true;
        QDir().mkpath(program());
        browser = dir.write(QStringLiteral("browser"), "#!/bin/sh\n");
        // The settings keep folder and file name under separate keys, so the folder is passed with
        // its closing slash.
        write_browser_settings(dir.path(QString()) + QLatin1Char('/'), QStringLiteral("browser"));
    }

    QString program() const { return dir.path(QStringLiteral("prog")); }
    void write_browser_settings(const QString& folder, const QString& file) {
        // The text is stored as Latin-1, so folder and file name must keep to its characters.
        dir.write(
            QStringLiteral("prog/ExplorerPath.ini"),
            ("[EXPLORER]\r\nPath = " + folder + "\r\nEXE File = " + file + "\r\n").toLatin1());
    }
    // Adds preambles until the sheet holds `commands` commands (3 without any).
    void sheet_of(int commands) {
        // sheet_of(5) sets cell 0x02 to 'A' and 0x03 to 'B'. With 3 or less the loop does not run,
        // and cells set earlier stay as they are.
        for (int i = 0; i < commands - 3; ++i) state.cfg_image.set(0x02 + i, 'A' + i);
    }

    // Runs Print Configuration to its end; on each page `on_page` acts
    // before "&Next >>>" is clicked.
    std::vector<Page> run(const Answers& answers,
                          std::function<void(PrintConfigurationWindow&)> on_page = {}) {
        std::vector<Page> pages;
        QTimer robot;
        // The timer ticks many times while one page is open. A page counts as new when the window
        // or its page number differs from these two, so it is recorded and clicked once.
        PrintConfigurationWindow* last = nullptr;
        int last_page = -1;
        // The lambda holds references to this call's locals. The timer is a local too and is
        // destroyed with them, so no tick can come after run() has returned.
        QObject::connect(&robot, &QTimer::timeout, [&] {
            if (auto* header = visible_top_level<QDialog>("sheet_header_dialog")) {
                header_title = header->windowTitle();
                header->findChild<QLineEdit*>(QStringLiteral("customer_text"))
                    ->setText(answers.customer);
                header->findChild<QLineEdit*>(QStringLiteral("sheet_name_text"))
                    ->setText(answers.sheet_name);
                header->findChild<QCheckBox*>(QStringLiteral("modify_only_check"))
                    ->setChecked(answers.just_modify);
                header->findChild<QPushButton*>(QStringLiteral("ok_button"))->click();
                // The sheet window is left to a later tick, since the flow can go on only after
                // this handler has returned.
                return;
            }
            auto* sheet = visible_top_level<PrintConfigurationWindow>("print_configuration_window");
            if (!sheet || (sheet == last && sheet->sheet_page_number() == last_page)) return;
            last = sheet;
            last_page = sheet->sheet_page_number();
            Page p;
            p.page = sheet->current_page();
            p.label = p.page.page_label;
            p.window = sheet->geometry();
            const auto* next_button = sheet->findChild<QPushButton*>(QStringLiteral("next_button"));
            // A child's position is relative to its parent, so it is mapped to the screen to be
            // comparable between pages and with `window`.
            p.next_button = QRect(next_button->mapToGlobal(QPoint(0, 0)), next_button->size());
            for (int i = 0; i < kSheetPositions; ++i)
                if (p.page.positions[i].shown) {
                    p.shown.push_back(i);
                    p.captions << p.page.positions[i].caption;
                }
            // Stored before `on_page` acts, so the record shows the page as it first appeared.
            pages.push_back(p);
            if (on_page) on_page(*sheet);
            QPushButton* next = sheet->findChild<QPushButton*>(QStringLiteral("next_button"));
            // click() does nothing on a disabled button, and this page is already marked as seen,
            // so it would not get a second click.
            EXPECT_TRUE(next->isEnabled());
            next->click();
        });
        // Must be started before the flow: the ticks are delivered by the event loops that run
        // inside print_configuration().
        robot.start(1);
        print_configuration(state, prompt, services);
        return pages;
    }

    std::vector<Page> run() { return run(Answers{}); }
    static Answers customer(const QString& c) { return {c, QString(), false}; }

    // Declaration order matters here: `services` is initialized from program(), which needs `dir`,
    // and from the three fakes, so all of them stand before it.
    TempFiles dir;
    AppState state;
    ScriptedPrompt prompt;
    FakeLauncher launcher;
    FakeClipboard clipboard;
    FakeLocator locator;
    std::vector<std::pair<QString, QString>>& located = locator.located;
    // The date is fixed at 7 March 2026, so expected texts do not depend on the day of the run.
    SheetServices services{.program_folder = program(),
                           .launcher = launcher,
                           .clipboard = clipboard,
                           .locator = locator,
                           .today = [] { return QDate(2026, 3, 7); }};
    QString browser;
    QString header_title;
};

}  // namespace quayline::test
