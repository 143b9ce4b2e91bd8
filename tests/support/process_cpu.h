#pragma once

#include <sys/resource.h>

namespace quayline::test {

// The CPU time this process has used so far, user and system, in
// milliseconds: what the benchmarks report beside the wall time.
inline double process_cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

}  // namespace quayline::test
