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
// Returns the child's exit status (body's result), or std::nullopt where the
// system cannot do this; a test then skips with that reason.
inline std::optional<int> run_with_file_size_limit(long bytes, const std::function<int()>& body) {
#ifdef Q_OS_UNIX
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
#else
    (void)bytes;
    (void)body;
    return std::nullopt;
#endif
}

}  // namespace quayline::test
