#pragma once

#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace quayline::test {

// Runs `body` in a child process whose files may not grow past `bytes`, as
// on a full disk: a write beyond fails with an error instead of a signal.
// With `ignore_signal` false the system's signal is left as it is by
// default, so a program `body` starts must ignore it itself. Returns the
// child's exit status (body's result; 128 and the signal's number when a
// signal ended it, as a shell tells it), or std::nullopt where the system
// cannot do this; a test then skips with that reason.
inline std::optional<int> run_with_file_size_limit(long bytes, const std::function<int()>& body,
                                                   bool ignore_signal = true) {
#ifdef Q_OS_UNIX
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::signal(SIGXFSZ, ignore_signal ? SIG_IGN : SIG_DFL);
        const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return std::nullopt;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
#else
    (void)bytes;
    (void)body;
    (void)ignore_signal;
    return std::nullopt;
#endif
}

}  // namespace quayline::test
