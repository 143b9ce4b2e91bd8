#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <QStandardPaths>
#include <QString>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"

namespace quayline::test {

// A window manager on this run's X server, for the suites that look at what
// a user sees of windows: title bars, frames, placement. Ended by its process
// id, never by name.
class WindowManager {
public:
    // True once `program` manages the windows of `display`.
    bool start(const QString& program, const QString& display) {
        const std::string path = QStandardPaths::findExecutable(program).toStdString();
        if (path.empty()) return false;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
        env.push_back("DISPLAY=" + display.toStdString());
        return manager_.start({path, "--sm-disable"}, env) && wait_until_managing(display);
    }

    void stop() { manager_.stop(); }

private:
    // A managing window manager names its check window on the root window.
    static bool wait_until_managing(const QString& display_name) {
        Display* display = XOpenDisplay(display_name.toLocal8Bit().constData());
        if (!display) return false;
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        bool managing = false;
        for (int tries = 0; tries < 200 && !managing; ++tries) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, left = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                   XA_WINDOW, &type, &format, &items, &left, &data) == Success &&
                items > 0)
                managing = true;
            if (data) XFree(data);
            if (!managing) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        XCloseDisplay(display);
        return managing;
    }

    ChildProcess manager_;
};

}  // namespace quayline::test
