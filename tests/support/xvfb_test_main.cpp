// The main of suites that need an X server: each run of the program (ctest
// runs one test per run) starts an Xvfb of its own before the application
// connects to it, and ends it afterwards.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/xvfb_display.h"
#include "support/xvfb_server.h"

namespace quayline::test {

namespace {
QString display_name;
QString missing_reason;
}  // namespace

const QString& xvfb_display() { return display_name; }
const QString& xvfb_missing_reason() { return missing_reason; }

}  // namespace quayline::test

int main(int argc, char** argv) {
    using namespace quayline::test;
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--gtest_list_tests")) listing = true;

    XvfbServer xvfb;
    if (listing) {
        missing_reason = QStringLiteral("only listing the tests");
    } else if (XvfbServer::program().isEmpty()) {
        missing_reason = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
    } else {
        display_name = xvfb.start();
        if (display_name.isEmpty()) missing_reason = QStringLiteral("Xvfb did not start");
    }
    if (display_name.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("DISPLAY");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display_name.toLocal8Bit());
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    xvfb.stop();
    return status;
}
