#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <string>
#include <vector>

extern char** environ;

namespace quayline::test {

// An X server of its own for one test run: Xvfb picks a free display and
// names it; it is ended by its process id, never by name.
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer() { stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }

    // ":N" once the server takes connections, or empty.
    QString start() {
        const std::string xvfb = program().toStdString();
        if (xvfb.empty()) return {};
        int fds[2];
        if (::pipe(fds) != 0) return {};
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {xvfb,  "-displayfd", fd,  "-nolisten",
                                         "tcp", "-screen",    "0", "800x600x24"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            pid_ = -1;
            ::close(fds[0]);
            return {};
        }
        // Xvfb writes the display number once it is ready for clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) {
            stop();
            return {};
        }
        return QStringLiteral(":") + QString::fromStdString(number);
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

}  // namespace quayline::test
