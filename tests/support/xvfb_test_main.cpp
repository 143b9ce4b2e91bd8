// The main of suites that need an X server: each run of the program (ctest
// runs one test per run) starts an Xvfb of its own before the application
// connects to it, and ends it afterwards.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/xvfb_display.h"
#include "support/xvfb_server.h"
#ifdef QUAYLINE_TEST_HAVE_X11
#include "support/window_manager.h"
#else
namespace quayline::test {
struct WindowManager {
    bool start(const QString&, const QString&) { return false; }
    void stop() {}
};
}  // namespace quayline::test
#endif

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
    WindowManager window_manager;
    if (listing) {
        missing_reason = QStringLiteral("only listing the tests");
    } else if (XvfbServer::program().isEmpty()) {
        missing_reason = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
    } else {
        display_name = xvfb.start();
        if (display_name.isEmpty()) missing_reason = QStringLiteral("Xvfb did not start");
        // The suites that look at title bars and placement name a window
        // manager to run; without it they would see bare windows.
        const QString manager = qEnvironmentVariable("QUAYLINE_TEST_WINDOW_MANAGER");
        if (!display_name.isEmpty() && !manager.isEmpty() &&
            !window_manager.start(manager, display_name)) {
            missing_reason = manager + QStringLiteral(" is not installed or did not start");
            xvfb.stop();
            display_name.clear();
        }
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
    window_manager.stop();
    xvfb.stop();
    return status;
}
