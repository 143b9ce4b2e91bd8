#pragma once

#include <QString>

namespace quayline::test {

// The display of this run's Xvfb (also in DISPLAY), or empty with the reason.
const QString& xvfb_display();
const QString& xvfb_missing_reason();

}  // namespace quayline::test

// Skips a test that needs the X server when this run has none.
#define QUAYLINE_NEED_XVFB()                                                       \
    do {                                                                           \
        if (::quayline::test::xvfb_display().isEmpty())                            \
            GTEST_SKIP() << ::quayline::test::xvfb_missing_reason().toStdString(); \
    } while (0)
