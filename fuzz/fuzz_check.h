#pragma once

#include <cstdio>

// A property every input must keep: when one breaks, the run stops at once
// and says which, so a crash file is read without a debugger.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            __builtin_trap();                                                                      \
        }                                                                                          \
    } while (false)
