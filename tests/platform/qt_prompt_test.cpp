/*
 * Checks how prompts are put into Qt's terms: file filters, line breaks, the width of a message
 * box and the way its text is shown. The first three tests call free functions and compare what
 * comes back. The last opens a real modal box through the prompt and looks at it from a timer
 * callback, since control returns to the test only once the box is closed.
 */
#include "platform/qt_prompt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "support/temp_files.h"

namespace quayline {
namespace {

TEST(QtPrompt, filtersBecomeQtFilters) {
    EXPECT_EQ(qt_file_filter(QStringLiteral("Configuration file (*.cfg)|*.cfg")),
              QStringLiteral("Configuration file (*.cfg)"));
    EXPECT_EQ(qt_file_filter(QStringLiteral("Pictures|*.bmp|All files|*.*")),
              QStringLiteral("Pictures (*.bmp);;All files (*.*)"));
}

// A short question under a long title gets a box wide enough for the title.
TEST(QtPrompt, aMessageBoxIsWideEnoughForItsTitle) {
    const QString title = QStringLiteral("Search 'Terminal'");
    QMessageBox box(QMessageBox::NoIcon, title, QStringLiteral("Search another Terminal ?."),
                    QMessageBox::Yes | QMessageBox::No);
    QFont bold = box.font();
    bold.setBold(true);
    make_room_for_title(box);
    EXPECT_GE(box.sizeHint().width(), QFontMetrics(bold).horizontalAdvance(title) + 140);
}

TEST(QtPrompt, lineBreaksOfEveryKindAreDrawn) {
    EXPECT_EQ(display_text(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
}

// A text that looks like markup (a file or sheet name) is shown as typed.
TEST(QtPromptBoxes, showTheirTextAsTyped) {
    test::TempFiles files;
    FolderMemory folders(files.path(QStringLiteral("folders.ini")));
    QtPrompt prompt(folders);
    const QString typed = QStringLiteral("Sheet One <b>&amp;</b> not found");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    // Must be queued before tell(), which blocks in the box's own event loop. The zero timer fires
    // inside that loop, and the click on Ok is what lets tell() return.
    QTimer::singleShot(0, qApp, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    prompt.tell(QStringLiteral("Search"), typed, PromptIcon::Warning);
    EXPECT_EQ(shown, typed);
    EXPECT_EQ(format, Qt::PlainText);
}

}  // namespace
}  // namespace quayline
