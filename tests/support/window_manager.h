#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace quayline::test {

// A window manager on this run's X server, for the suites that look at what
// a user sees of windows: title bars, frames, placement. Ended by its process
// id, never by name.
class WindowManager {
public:
    WindowManager() = default;
    ~WindowManager() { stop(); }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // True once `program` manages the windows of `display`.
    bool start(const QString& program, const QString& display) {
        const std::string path = QStandardPaths::findExecutable(program).toStdString();
        if (path.empty()) return false;
        std::vector<std::string> env_strings;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DISPLAY=", 0) != 0) env_strings.emplace_back(*e);
        env_strings.push_back("DISPLAY=" + display.toStdString());
        std::vector<char*> env;
        for (auto& e : env_strings) env.push_back(e.data());
        env.push_back(nullptr);
        std::vector<std::string> args = {path, "--sm-disable"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid_ = -1;
            return false;
        }
        return wait_until_managing(display);
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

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

    pid_t pid_ = -1;
};

}  // namespace quayline::test
