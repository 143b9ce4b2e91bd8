#include "platform/qt_prompt.h"

#include <gtest/gtest.h>

namespace quayline {
namespace {

TEST(QtPrompt, filtersBecomeQtFilters) {
    EXPECT_EQ(qt_file_filter(QStringLiteral("Configuration file (*.cfg)|*.cfg")),
              QStringLiteral("Configuration file (*.cfg)"));
    EXPECT_EQ(qt_file_filter(QStringLiteral("Pictures|*.bmp|All files|*.*")),
              QStringLiteral("Pictures (*.bmp);;All files (*.*)"));
}

TEST(QtPrompt, lineBreaksOfEveryKindAreDrawn) {
    EXPECT_EQ(display_text(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
}

}  // namespace
}  // namespace quayline
