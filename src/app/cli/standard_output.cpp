#include "app/cli/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdlib>
#endif

namespace quayline::cli {

namespace {

bool standard_output_closed = false;

#ifdef Q_OS_WIN
UINT console_code_page_before = 0;

void restore_console_code_page() { ::SetConsoleOutputCP(console_code_page_before); }
#endif

}  // namespace

bool keep_standard_descriptors() {
#ifdef Q_OS_UNIX
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() gives the lowest free number: this one. Writes that go
        // straight to a closed standard output (a configuration written to
        // "-") fail on the full device instead of vanishing.
        const char* device = fd == STDOUT_FILENO ? "/dev/full" : "/dev/null";
        int held = ::open(device, fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (held < 0) held = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (held != fd && held >= 0) ::close(held);
        if (fd == STDOUT_FILENO) standard_output_closed = true;
    }
#endif
#ifdef Q_OS_WIN
    // The bytes every other system gets: no line end rewritten (a
    // configuration written to "-" keeps its own), and a console shows the
    // UTF-8 as text, until the tool ends.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const UINT before = ::GetConsoleOutputCP();
    if (before != 0 && before != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        console_code_page_before = before;
        std::atexit(restore_console_code_page);
    }
#endif
    return standard_output_closed;
}

StandardOutput::StandardOutput() : closed_at_start_(standard_output_closed) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StandardOutput::writeData(const char* data, qint64 size) {
    if (!failure_.isEmpty()) return -1;
#ifdef Q_OS_UNIX
    if (closed_at_start_) {
        failure_ = QString::fromLocal8Bit(std::strerror(EBADF));
        return -1;
    }
    for (qint64 done = 0; done < size;) {
        const ssize_t n =
            ::write(STDOUT_FILENO, data + done, static_cast<std::size_t>(size - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            failure_ = QString::fromLocal8Bit(std::strerror(n == 0 ? EIO : errno));
            return -1;
        }
    }
#else
    if (std::fwrite(data, 1, static_cast<std::size_t>(size), stdout) !=
            static_cast<std::size_t>(size) ||
        std::fflush(stdout) != 0) {
        failure_ = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
#endif
    return size;
}

}  // namespace quayline::cli
