#include "platform/qt_prompt.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMessageBox>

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

}  // namespace
}  // namespace quayline
