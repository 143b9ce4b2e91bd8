#pragma once

#include <poll.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <string>

#include "support/child_process.h"

namespace quayline::test {

// An X server of its own for one test run: Xvfb picks a free display and
// names it; it is ended by its process id, never by name.
class XvfbServer {
public:
    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }

    // ":N" once the server takes connections, or empty.
    QString start() {
        const std::string xvfb = program().toStdString();
        if (xvfb.empty()) return {};
        int fds[2];
        if (::pipe(fds) != 0) return {};
        const bool spawned = server_.start({xvfb, "-displayfd", std::to_string(fds[1]), "-nolisten",
                                            "tcp", "-screen", "0", "800x600x24"},
                                           {}, fds[0]);
        ::close(fds[1]);
        if (!spawned) {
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

    void stop() { server_.stop(); }

private:
    ChildProcess server_;
};

}  // namespace quayline::test
