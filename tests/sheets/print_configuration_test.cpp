/*
 * Drives the configuration sheet window with scripted answers and checks the pages, files,
 * messages and started programs that come out. A sheet test may first shape the command list
 * through sheet_of or the state's image and queue dialog answers in prompt, then calls run with
 * the header's customer, sheet name and flag. run hands the window to an optional callback page by
 * page, where buttons are clicked and widgets looked at, and returns the pages for later checks.
 * Dialog answers are used up in the order queued, so the clicks have to follow the script. Effects
 * outside the window are read back from state, launcher, clipboard, located and the temporary
 * folders.
 */
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <algorithm>

#include "sheet_test_support.h"
#include "sheets/barcode_picture.h"
#include "support/keys.h"
#include "support/poppler.h"

namespace quayline {
namespace {

using test::SheetRun;
using Kind = ScriptedPrompt::Kind;

// Adds nothing to SheetRun but a suite name of its own. googletest builds a new fixture object for
// each test, so what one test sets in the fixture's members does not carry over to the next.
class PrintConfiguration : public SheetRun {};

// With no change to the image the list is three commands, and the shown indices, captions and
// positions run in parallel: index 1 is "Return to Default" in captions and the command 00 in
// positions.
TEST_F(PrintConfiguration, defaultConfigurationGivesOnePageOfThreeDownTheLeftColumn) {
    const auto pages = run({QStringLiteral("acme"), QStringLiteral("Line 2"), false});
    EXPECT_EQ(header_title, QStringLiteral("Base Station configuration sheet header"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].label, QStringLiteral("-  1 of 1 -"));
    EXPECT_EQ(pages[0].shown, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pages[0].captions,
              (QStringList{QStringLiteral("Configure Base"), QStringLiteral("Return to Default"),
                           QStringLiteral("End Configure Base")}));
    EXPECT_EQ(pages[0].page.customer, QStringLiteral("acme"));
    EXPECT_EQ(pages[0].page.sheet_name, QStringLiteral("Line 2"));
    EXPECT_EQ(pages[0].page.date, QStringLiteral("03-07-2026"));
    // Each picture is its command's barcode.
    EXPECT_EQ(pages[0].page.positions[0].picture,
              bmp_bytes(draw_code128(*encode_code128(QStringLiteral("%FF%")), 1, 27)));
    EXPECT_EQ(pages[0].page.positions[1].picture,
              bmp_bytes(draw_code128(*encode_code128(QStringLiteral("00")), 1, 27)));

    EXPECT_EQ(state.printed_commands.size(), 3);
    // Checked after run has returned, so a barcode work file may exist while the sheet is made but
    // must not be left in the program folder under either name.
    EXPECT_FALSE(QFile::exists(QDir(program()).filePath(kBarcodeFileName)));
    EXPECT_FALSE(QFile::exists(QDir(program()).filePath(QStringLiteral("barcode.bmp"))));
    // An ASSERT, not an EXPECT, because the next line takes element 0, which an empty list does
    // not have.
    ASSERT_FALSE(prompt.events().empty());
    EXPECT_EQ(prompt.events()[0].kind, Kind::Beep);  // the header dialog's
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(PrintConfiguration, pagesSplitAtEightCommands) {
    // The count takes in the whole list, the opening commands and the closing one included: with
    // 8, "End Configure Base" is the last at index 7 and the page is exactly full.
    sheet_of(8);
    auto pages = run();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(pages[0].captions[1], QStringLiteral("Return to Default"));
    EXPECT_EQ(pages[0].captions[7], QStringLiteral("End Configure Base"));

    // One command more than a page holds: 9 splits into 8 and 1, so the closing command moves
    // alone to a second page.
    sheet_of(9);
    pages = run();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].label, QStringLiteral("-  1 of 2 -"));
    EXPECT_EQ(pages[0].shown.size(), 8u);
    EXPECT_EQ(pages[1].label, QStringLiteral("-  2 of 2 -"));
    // Positions start again at 0 on each page; the ninth command of the sheet is position 0 of
    // page 2, not 8.
    EXPECT_EQ(pages[1].shown, std::vector<int>{0});
    EXPECT_EQ(pages[1].captions, QStringList{QStringLiteral("End Configure Base")});
    EXPECT_EQ(pages[1].page.page_number, 2);
}

TEST_F(PrintConfiguration, headerChoicesAndTheImagesRs485RoleShapeTheList) {
    state.cfg_image.set(38, 0x30);  // master, Send ID active
    const auto pages = run({QString(), QString(), true});
    ASSERT_EQ(pages.size(), 1u);
    // Order counts here: the RS485 switch opens and closes the list, and SEND ID comes after "End
    // Configure Base" but before the closing switch. "Return to Default", second in the default
    // list, is absent.
    EXPECT_EQ(pages[0].captions,
              (QStringList{QStringLiteral("ENTER/EXIT RS485"), QStringLiteral("Configure Base"),
                           QStringLiteral("End Configure Base"), QStringLiteral("SEND ID"),
                           QStringLiteral("ENTER/EXIT RS485")}));
    // Empty header answers stay empty in the page data; the replacement name for an empty customer
    // belongs to the folder alone.
    EXPECT_EQ(pages[0].page.customer, QString());
    EXPECT_EQ(pages[0].page.sheet_name, QString());
}

TEST_F(PrintConfiguration, htmlButtonWritesThePageAndOpensItInTheBrowser) {
    sheet_of(9);
    run({QStringLiteral("acme"), QStringLiteral("North"), false},
        [](PrintConfigurationWindow& sheet) {
            // The callback runs once for each page, so this one click line writes both pages of
            // the nine-command sheet and starts the browser twice.
            sheet.findChild<QPushButton*>(QStringLiteral("html_sheet_button"))->click();
        });
    // The folder takes the customer in capitals, ACME, while the page's text below keeps "acme" as
    // typed.
    const QString first = QDir(program()).filePath(QStringLiteral("ACME/SHEET_1"));
    const QString second = QDir(program()).filePath(QStringLiteral("ACME/SHEET_2"));
    EXPECT_EQ(state.sheet_folders_written, (QStringList{first, second}));
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[1].first, browser);
    // The page's full path is passed as a single argument, so blanks in a folder name cannot split
    // it.
    EXPECT_EQ(launcher.started[1].second, QStringList{second + QStringLiteral("/SHEET_2.HTM")});

    QFile html(second + QStringLiteral("/SHEET_2.HTM"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray page = html.readAll();
    EXPECT_TRUE(page.contains("<strong>acme</strong>"));
    EXPECT_TRUE(page.contains("<p align=\"center\">-  2 of 2 -</p>"));
    EXPECT_TRUE(page.contains("height=\"41\"><p>End Configure Base</p>"));
    // Page 2 shows one command, yet its folder holds nine files, so the count is not simply the
    // page plus one picture per command shown.
    EXPECT_EQ(QDir(second).entryList(QDir::Files).size(), 9);
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(PrintConfiguration, writingAPageTwiceRecordsItTwice) {
    run(Answers{}, [](PrintConfigurationWindow& sheet) {
        auto* b = sheet.findChild<QPushButton*>(QStringLiteral("html_sheet_button"));
        b->click();
        b->click();
    });
    const QString folder = QDir(program()).filePath(QStringLiteral("NoCustomer/SHEET_1"));
    // The record is a plain list in order of writing; dropping duplicates from it would break
    // this.
    EXPECT_EQ(state.sheet_folders_written, (QStringList{folder, folder}));
    EXPECT_EQ(launcher.started.size(), 2u);
    // The folder stands in for an empty customer; the page shows it empty.
    QFile html(folder + QStringLiteral("/SHEET_1.HTM"));
    // Opened without the Text flag, so line ends are not translated and the \r\n inside the
    // expected markup is compared as it stands on disk.
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        html.readAll().contains("<u>Customer:</u></strong></em></font><font\r\n"
                                "color=\"#000000\" size=\"4\"><em><strong> "
                                "</strong></em><strong></strong></font></p>\r\n"));
}

TEST_F(PrintConfiguration, missingBrowserAsksWhereItIsAndWritesNoPage) {
    // Points the settings at a folder that was never made, so the lookup of the browser has to
    // fail.
    write_browser_settings(dir.path(QStringLiteral("nowhere/")), QStringLiteral("web"));
    run(customer(QStringLiteral("acme")), [](PrintConfigurationWindow& sheet) {
        sheet.findChild<QPushButton*>(QStringLiteral("html_sheet_button"))->click();
    });
    // One entry shows that the user was asked once. Its first part is the browser's name as told
    // to the user, which differs by platform, its second the program name taken from the settings.
    ASSERT_EQ(located.size(), 1u);
#ifdef Q_OS_WIN
    const QString browser = QStringLiteral("Microsoft Internet Explorer");
#else
    const QString browser = QStringLiteral("the web browser");
#endif
    EXPECT_EQ(located[0], (std::pair{browser, QStringLiteral("web")}));
    EXPECT_TRUE(launcher.started.empty());
    const QString folder = QDir(program()).filePath(QStringLiteral("ACME/SHEET_1"));
    // Together with the two checks after it this fixes the order of steps: the folder is made and
    // recorded, then the browser is looked for, and the page is written once it is found.
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/SHEET_1.HTM")));
    EXPECT_EQ(state.sheet_folders_written,
              QStringList{folder});  // recorded before the browser is looked for
}

TEST_F(PrintConfiguration, withoutSettingsTheDesktopOpenerIsLookedFor) {
    QFile::remove(QDir(program()).filePath(QStringLiteral("ExplorerPath.ini")));
    run(Answers{}, [](PrintConfigurationWindow& sheet) {
        sheet.findChild<QPushButton*>(QStringLiteral("html_sheet_button"))->click();
    });
    // The outcome depends on the machine running the test: where the opener is installed it is
    // started, elsewhere the user is asked for it, so both branches are valid results.
    if (QFile::exists(QStringLiteral("/usr/bin/xdg-open"))) {
        ASSERT_EQ(launcher.started.size(), 1u);
        EXPECT_EQ(launcher.started[0].first, QStringLiteral("/usr/bin/xdg-open"));
    } else {
        ASSERT_EQ(located.size(), 1u);
        EXPECT_EQ(located[0].second, QStringLiteral("xdg-open"));
    }
}

TEST_F(PrintConfiguration, aBrowserThatFailsIsToldWithThePagesFullPath) {
    const QString page = QDir(program()).filePath(QStringLiteral("NoCustomer/SHEET_1/SHEET_1.HTM"));
    for (const char* reason : {"could not be started", "could not open the sheet (exit code 3)"}) {
        SCOPED_TRACE(reason);
        // The scripted launcher reports failure without starting anything; its reason goes word
        // for word into the middle of the message, between the browser's path and the full stop.
        launcher.result = false;
        launcher.reason = QString::fromLatin1(reason);
        // Both rounds share one prompt, so the first round's message has to go or the count of 1
        // below would fail in the second.
        prompt.clear();
        run(Answers{}, [](PrintConfigurationWindow& sheet) {
            sheet.findChild<QPushButton*>(QStringLiteral("html_sheet_button"))->click();
        });
        ASSERT_EQ(prompt.messages().size(), 1u);
        EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Print Sheet"));
        EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("The browser ") + browser +
                                                 QLatin1Char(' ') + QString::fromLatin1(reason) +
                                                 QStringLiteral(".\rThe sheet is ") + page);
        EXPECT_TRUE(QFile::exists(page));  // written, so it can be opened by hand
    }
}

TEST_F(PrintConfiguration, aPageThatCannotBeWrittenIsToldAndNotOpened) {
    // A folder where the page should go: the write fails for a lasting reason.
    const QString folder = QDir(program()).filePath(QStringLiteral("NoCustomer/SHEET_1"));
    // mkpath makes a directory with the page's own name. A directory cannot be opened as a file
    // for writing, which gives a failure that does not depend on access rights.
    QDir().mkpath(folder + QStringLiteral("/SHEET_1.HTM"));
    run(Answers{}, [](PrintConfigurationWindow& sheet) {
        sheet.findChild<QPushButton*>(QStringLiteral("html_sheet_button"))->click();
    });
    EXPECT_TRUE(launcher.started.empty());
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Print Sheet"));
    EXPECT_EQ(prompt.messages()[0].icon, PromptIcon::Error);
    // Compares the start alone, as the text after the \r gives the reason for the failure, which
    // this test leaves open.
    EXPECT_TRUE(prompt.messages()[0].text.startsWith(
        QStringLiteral("File ") + folder + QStringLiteral("/SHEET_1.HTM could not be written.\r")));
    EXPECT_EQ(prompt.beeps(), 2);  // the header dialog's and the failure's
}

// A customer folder planted as a link: the page is refused naming it,
// nothing is written where it leads and no browser is started.
TEST_F(PrintConfiguration, aLinkOnTheWayToTheSheetIsToldAndNotFollowed) {
    const QString outside = dir.path(QStringLiteral("elsewhere"));
    QDir().mkpath(outside);
    // The link must have the capitalised name, because that is the folder the customer "acme"
    // leads to; under another name it would not be on the way.
    const QString link = QDir(program()).filePath(QStringLiteral("ACME"));
    ASSERT_TRUE(QFile::link(outside, link));
    run(customer(QStringLiteral("acme")), [](PrintConfigurationWindow& sheet) {
        sheet.findChild<QPushButton*>(QStringLiteral("html_sheet_button"))->click();
    });
    EXPECT_TRUE(QDir(outside).isEmpty());
    EXPECT_TRUE(launcher.started.empty());
    // Unlike the missing browser, where the folder is already recorded, a link is refused before
    // anything is added to the record.
    EXPECT_TRUE(state.sheet_folders_written.isEmpty());
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Print Sheet"));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("File ") + link +
                  QStringLiteral(" could not be written.\rIt is a symbolic link; nothing is "
                                 "written or removed through a link."));
}

TEST_F(PrintConfiguration, doubleClickCopiesThePictureToTheClipboard) {
    QImage shown;
    run(Answers{}, [&](PrintConfigurationWindow& sheet) {
        auto* pic = sheet.findChild<QLabel*>(QStringLiteral("barcode_picture_1"));
        // Copied out now, since the comparison with the clipboard takes place after run has
        // returned and the label can no longer be asked.
        shown = pic->pixmap().toImage();
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), pic->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the copy is done when the callback
        // ends and no event loop has to turn.
        QApplication::sendEvent(pic, &dbl);
    });
    ASSERT_EQ(clipboard.images.size(), 1u);
    EXPECT_EQ(clipboard.images[0], shown);
    // A Code 128 symbol is 11 modules wide. Two characters give 22, and with the fixed 45 the
    // picture is 67 wide. That fits the two-character command 00 at position 1, so picture names
    // count from 0; the four characters of %FF% would need more.
    EXPECT_EQ(clipboard.images[0].width(), 11 * 2 + 45);
    EXPECT_EQ(prompt.beeps(), 2);  // the header dialog's and the copy's
}

TEST_F(PrintConfiguration, hintsSitBesideThePictureUnderTheMouse) {
    // Eight commands fill both columns, which the test needs in order to have a picture on the
    // left and one on the right.
    sheet_of(8);
    run(Answers{}, [](PrintConfigurationWindow& sheet) {
        auto hint = [&](const char* name) { return sheet.findChild<QLabel*>(QLatin1String(name)); };
        // Makes the enter event by hand with its local, window and global positions, so the real
        // mouse pointer plays no part and the hints can be checked straight after the call.
        auto enter = [](QWidget* w) {
            QEnterEvent e(QPointF(1, 1), w->mapTo(w->window(), QPointF(1, 1)),
                          w->mapToGlobal(QPointF(1, 1)));
            QApplication::sendEvent(w, &e);
        };
        QLabel* left_pic = sheet.findChild<QLabel*>(QStringLiteral("barcode_picture_2"));
        QLabel* right_pic = sheet.findChild<QLabel*>(QStringLiteral("barcode_picture_6"));

        enter(left_pic);
        EXPECT_TRUE(hint("left_arrow_hint")->isVisible());
        EXPECT_FALSE(hint("right_arrow_hint")->isVisible());
        // QRect::right() is the last column inside the rectangle, so adding 1 gives the first
        // column beside the picture, with no gap and no overlap.
        EXPECT_EQ(hint("left_arrow_hint")->geometry().left(), left_pic->geometry().right() + 1);
        EXPECT_EQ(hint("left_arrow_hint")->geometry().bottom(), left_pic->geometry().bottom());

        enter(right_pic);
        const QRect r = right_pic->geometry();
        EXPECT_FALSE(hint("left_arrow_hint")->isVisible());
        EXPECT_TRUE(hint("right_arrow_hint")->isVisible());
        // The hint starts five sixths of the picture's width to its left. For a width of 120 the
        // integer division gives 20, so the hint begins 100 before the picture and has to be at
        // most 100 wide to stay clear of it.
        EXPECT_EQ(hint("right_arrow_hint")->geometry().left(),
                  r.left() - r.width() + r.width() / 6);
        EXPECT_EQ(hint("right_arrow_hint")->geometry().bottom(), r.bottom());
        EXPECT_LT(hint("right_arrow_hint")->geometry().right(),
                  r.left());  // never over its picture

        // Entering a widget that is not a barcode picture takes both hints away.
        enter(sheet.findChild<QLabel*>(QStringLiteral("page_label")));
        EXPECT_FALSE(hint("left_arrow_hint")->isVisible());
        EXPECT_FALSE(hint("right_arrow_hint")->isVisible());
    });
}

TEST_F(PrintConfiguration, sheetWindowOffersOnlyNext) {
    run(Answers{}, [](PrintConfigurationWindow& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Base Station configuration sheet"));
        // Leaving out the button on the frame is not enough, as a window can also be closed by the
        // system or by Escape; close() and reject() below try those ways.
        EXPECT_FALSE(sheet.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(sheet.findChild<QPushButton*>(QStringLiteral("next_button"))->text(),
                  QStringLiteral("&Next >>>"));
        EXPECT_EQ(sheet.findChild<QPushButton*>(QStringLiteral("pdf_button"))->text(),
                  QStringLiteral("Save as PDF..."));
        EXPECT_EQ(sheet.findChild<QPushButton*>(QStringLiteral("print_button"))->text(),
                  QStringLiteral("Print..."));
#ifdef Q_OS_WIN
        const QString hint = QStringLiteral("Prints the sheet with 'Microsoft Internet Explorer'");
#else
        const QString hint = QStringLiteral("Prints the sheet with the web browser");
#endif
        EXPECT_EQ(sheet.findChild<QPushButton*>(QStringLiteral("html_sheet_button"))->toolTip(),
                  hint);
        sheet.close();   // refused
        sheet.reject();  // Escape: refused
        EXPECT_TRUE(sheet.isVisible());
    });
}

TEST_F(PrintConfiguration, theWindowKeepsItsSizeAndNextItsPlaceFromPageToPage) {
    // Eight preambles, then a bit change with the sheet's widest barcode and
    // longest caption on the second page.
    sheet_of(11);
    // Adds a twelfth command. Page 1 takes the two opening commands and preambles 1 to 6; page 2
    // then has preambles 7 and 8, the baud rate at index 2 and the closing command.
    state.cfg_image.set(0x13, 0x48);  // 38400 baud
    const auto pages = run();
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[1].captions[2], QStringLiteral("38400 Baud"));
    // Decodes the pictures from their stored bytes, so widths are compared in pixels as drawn.
    auto widest = [](const Page& p) {
        int w = 0;
        for (int i : p.shown)
            w = std::max(w, QImage::fromData(p.page.positions[i].picture).width());
        return w;
    };
    // Makes sure the case is a real one: if page 2 did not have the wider barcode, equal window
    // sizes would prove nothing.
    EXPECT_LT(widest(pages[0]), widest(pages[1]));
    EXPECT_EQ(pages[0].window.size(), pages[1].window.size());
    EXPECT_EQ(pages[0].next_button, pages[1].next_button);
}

// The buttons are off while a page is written; the focus comes back to the
// one pressed, and Next keeps it from page to page, so that a Tab and a
// Space meant for the next button never write the sheet again.
TEST_F(PrintConfiguration, theFocusStaysOnTheButtonPressed) {
    sheet_of(11);
    // Serves the file dialog that the Space key opens; cancelling it leaves no file but still
    // turns the buttons off and on again.
    prompt.answer_cancel();
    QStringList focus;
    run(Answers{}, [&](PrintConfigurationWindow& sheet) {
        // The control that has the focus while the window is the active one.
        focus << (sheet.focusWidget() ? sheet.focusWidget()->objectName() : QString());
        // Page 1 adds two entries, on arrival and after the PDF button; page 2 adds one on
        // arrival. That makes the three counted below.
        if (sheet.sheet_page_number() != 1) return;
        test::show_active(sheet);
        sheet.findChild<QWidget*>(QStringLiteral("pdf_button"))->setFocus(Qt::TabFocusReason);
        test::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        focus << test::focus_name();
        // Set on page 1 and read back as the first thing on page 2, which shows whether the focus
        // survives the change of page.
        sheet.findChild<QWidget*>(QStringLiteral("next_button"))->setFocus(Qt::TabFocusReason);
    });
    ASSERT_EQ(focus.size(), 3);
    EXPECT_EQ(focus[1], QStringLiteral("pdf_button"));
    EXPECT_EQ(focus[2], QStringLiteral("next_button"));
    // The queued cancel was taken, so the key press did reach the PDF button and open its dialog.
    EXPECT_TRUE(prompt.script_used_up());
}

// What the user typed in the header is shown as typed, never as markup.
TEST_F(PrintConfiguration, theHeaderShowsTheNamesAsTyped) {
    const QString customer = QStringLiteral("<i>Acme</i>");
    const QString name = QStringLiteral("Sheet One <b>&amp;</b>");
    run(Answers{customer, name, false}, [&](PrintConfigurationWindow& sheet) {
        for (const auto& [label, typed] :
             {std::pair{"customer_label", customer}, std::pair{"sheet_name_label", name}}) {
            auto* shown = sheet.findChild<QLabel*>(QLatin1String(label));
            EXPECT_EQ(shown->text(), typed);
            // text() returns the string as set whatever the format, so the check above would pass
            // even if the label drew it as markup; the format has to be checked as well.
            EXPECT_EQ(shown->textFormat(), Qt::PlainText) << label;
        }
    });
}

// A long name is drawn cut: the window keeps the width its barcodes need.
TEST_F(PrintConfiguration, aLongSheetNameDoesNotWidenTheWindow) {
    // The same sheet with short names gives the size to compare with, so no pixel count that
    // depends on fonts is written down.
    const auto plain = run(Answers{QStringLiteral("acme"), QStringLiteral("Sheet"), false});
    const QString long_name = QString(200, QLatin1Char('W'));
    QString shown;
    const auto named = run(Answers{long_name, long_name, false}, [&](PrintConfigurationWindow& s) {
        shown = s.findChild<QLabel*>(QStringLiteral("sheet_name_label"))->text();
    });
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].window.size(), plain[0].window.size());
    // Cutting is a matter of drawing; the label must still hold the whole name.
    EXPECT_EQ(shown, long_name);
}

TEST_F(PrintConfiguration, saveAsPdfWritesEveryPageAndAsksBeforeReplacingAFile) {
    sheet_of(9);
    const QString pdf = dir.path(QStringLiteral("sheet.pdf"));
    const QString nowhere = dir.path(QStringLiteral("missing/sheet.pdf"));
    // The answers are spent over four clicks: the first takes the path, the second the same path
    // and the No, the third the missing folder, the fourth the cancel.
    prompt.answer_file(pdf);  // a new file
    prompt.answer_file(pdf);  // the same again: not replaced
    prompt.answer_no();
    prompt.answer_file(nowhere);  // a folder that does not exist
    prompt.answer_cancel();       // the dialog cancelled
    QByteArray first;
    run(customer(QStringLiteral("acme")), [&](PrintConfigurationWindow& sheet) {
        // The sheet has two pages and the callback runs for both; acting on page 2 as well would
        // ask for answers the script does not have.
        if (sheet.sheet_page_number() != 1) return;
        auto* button = sheet.findChild<QPushButton*>(QStringLiteral("pdf_button"));
        button->click();
        first = dir.read(QStringLiteral("sheet.pdf"));
        button->click();
        button->click();
        button->click();
        EXPECT_TRUE(button->isEnabled());
    });
    EXPECT_TRUE(first.startsWith("%PDF-"));
    // Saved from page 1, yet the file has both pages: the button writes the sheet, not the page in
    // view.
    EXPECT_EQ(test::pdf_info(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    // After the No, the bytes on disk are still those of the first save.
    EXPECT_EQ(dir.read(QStringLiteral("sheet.pdf")), first);
    EXPECT_TRUE(prompt.script_used_up());

    // The dialog suggests a file named after the sheet's customer.
    const auto dialogs = std::count_if(
        prompt.events().begin(), prompt.events().end(), [](const ScriptedPrompt::Event& e) {
            return e.kind == ScriptedPrompt::Kind::SaveFile &&
                   e.title == QLatin1String("Save as PDF") &&
                   e.text == QLatin1String("PDF file (*.pdf)|*.pdf|acme.pdf");
        });
    EXPECT_EQ(dialogs, 4);

    const auto messages = prompt.messages();
    // Four clicks give two messages, the overwrite question and the failed write. A successful
    // save and a cancelled dialog say nothing.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Save as PDF"));
    EXPECT_EQ(messages[0].text, QStringLiteral("The file ") + pdf +
                                    QStringLiteral("\r\n already exists. Do you want overwrite ?"));
    EXPECT_EQ(messages[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(messages[1].title, QStringLiteral("Save as PDF"));
    EXPECT_TRUE(messages[1].text.startsWith(QStringLiteral("File ") + nowhere +
                                            QStringLiteral(" could not be written.\r")));
    EXPECT_EQ(messages[1].icon, PromptIcon::Error);
    EXPECT_TRUE(launcher.started.empty());
}

// The print preview holds every page of the sheet, drawn as the PDF's.
TEST_F(PrintConfiguration, printShowsEveryPageInThePrintPreview) {
    sheet_of(17);  // three pages
    // Replaces the lookup of installed printers, so the preview opens on a machine without one.
    services.printer_installed = [] { return true; };
    std::vector<int> preview_pages;
    int page_count = 0;
    // The preview is modal and click() does not return while it is open. The timer still fires in
    // the preview's own event loop, which lets the test look at it and close it.
    QTimer preview_robot;
    QObject::connect(&preview_robot, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        // The timer may tick before the preview is the active window; returning here just waits
        // for the next tick, as does the check for undrawn pages.
        if (!preview) return;
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        if (pages->pageCount() == 0) return;  // not drawn yet
        page_count = pages->pageCount();
        for (int n = 1; n <= page_count; ++n) {
            // Reads back the number after setting it, so the list shows that each page from 1 to
            // the count can be reached.
            pages->setCurrentPage(n);
            preview_pages.push_back(pages->currentPage());
        }
        // Ends the modal loop; without it the click below would never return.
        preview->reject();
    });
    preview_robot.start(5);
    bool clicked = false;
    run(customer(QStringLiteral("acme")), [&](PrintConfigurationWindow& sheet) {
        // The callback comes again for pages 2 and 3; one preview is enough, as it already holds
        // the whole sheet.
        if (clicked) return;
        clicked = true;
        auto* button = sheet.findChild<QPushButton*>(QStringLiteral("print_button"));
        button->click();
        EXPECT_TRUE(button->isEnabled());
    });
    EXPECT_EQ(page_count, 3);
    EXPECT_EQ(preview_pages, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(prompt.messages().empty());
}

// Without a printer, Print... says so and offers to save the pages as a PDF.
TEST_F(PrintConfiguration, printWithoutAPrinterOffersSaveAsPdf) {
    sheet_of(9);
    state.cfg_file_path = dir.path(QStringLiteral("north.cfg"));  // edited since: not saved
    services.printer_installed = [] { return false; };
    const QString pdf = dir.path(QStringLiteral("sheet.pdf"));
    // The first click uses the Yes and the file name, the second the No, which ends it without a
    // file dialog.
    prompt.answer_yes();
    prompt.answer_file(pdf);
    prompt.answer_no();  // the second time: nothing saved
    run(customer(QStringLiteral("acme")), [&](PrintConfigurationWindow& sheet) {
        if (sheet.sheet_page_number() != 1) return;
        auto* button = sheet.findChild<QPushButton*>(QStringLiteral("print_button"));
        button->click();
        button->click();
    });
    EXPECT_TRUE(prompt.script_used_up());
    EXPECT_EQ(test::pdf_info(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    // The pages the sheet window saves carry the numbers, values and footer.
    const QString text =
        test::run_poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    // Numbers run on through the sheet and do not restart with the page: "9." belongs to the
    // single command on page 2. Blanks were collapsed by simplified(), so the layout of the PDF
    // text does not matter.
    for (const char* part : {"1. Configure Base", "3. Preamble 1: A", "9. End Configure Base",
                             "acme | 03-07-2026 | north.cfg (with unsaved changes)"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << "\n" << text.toStdString();
    const auto messages = prompt.messages();
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& m : messages) {
        EXPECT_EQ(m.title, QStringLiteral("Print"));
        // The question every window that prints asks.
        EXPECT_EQ(m.text, QStringLiteral(
                              "No printer is installed.\rSave the sheet as a PDF file instead ?"));
        EXPECT_EQ(m.buttons, PromptButtons::YesNo);
    }
}

// A name typed without an extension is saved as a PDF under "*.pdf"; the
// overwrite question then names that file.
TEST_F(PrintConfiguration, saveAsPdfAddsTheExtensionToANameWithout) {
    // A single page, so the callback runs once and the two clicks match the three queued answers.
    sheet_of(1);
    const QString pdf = dir.path(QStringLiteral("shop.pdf"));
    prompt.answer_file(dir.path(QStringLiteral("shop")));
    prompt.answer_file(dir.path(QStringLiteral("shop")));
    prompt.answer_no();
    run(customer(QStringLiteral("acme")), [&](PrintConfigurationWindow& sheet) {
        auto* button = sheet.findChild<QPushButton*>(QStringLiteral("pdf_button"));
        button->click();
        button->click();
    });
    EXPECT_TRUE(dir.read(QStringLiteral("shop.pdf")).startsWith("%PDF-"));
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("shop"))));
    const auto messages = prompt.messages();
    ASSERT_EQ(messages.size(), 1u);
    // The extension must be added before the check for an existing file. Checked as typed, "shop"
    // does not exist, and shop.pdf would be replaced without a question.
    EXPECT_EQ(messages[0].text, QStringLiteral("The file ") + pdf +
                                    QStringLiteral("\r\n already exists. Do you want overwrite ?"));
}

// The flow tells a refused command as the encoders word it, under its
// kind's title, in a box without an icon.
TEST(RefusedCommand, isToldUnderItsKindWithoutAnIcon) {
    test::TempFiles dir;
    ScriptedPrompt prompt;
    const RenderedCommand r =
        render_command(QStringLiteral("1,300,223,0,Too far|"), dir.path(QString()));
    // Stops the test here if the command was accepted, because the next line dereferences the
    // refusal.
    ASSERT_TRUE(r.refusal);
    tell_refused_command(prompt, *r.refusal);
    ASSERT_EQ(prompt.messages().size(), 1u);
    const auto m = prompt.messages()[0];  // a copy: messages() returns a temporary
    EXPECT_EQ(m.title, QStringLiteral("Type 1"));
    EXPECT_EQ(m.text, QStringLiteral("Incorrect address !"));
    EXPECT_EQ(m.icon, PromptIcon::None);
    EXPECT_EQ(m.buttons, PromptButtons::Ok);
}

}  // namespace
}  // namespace quayline
