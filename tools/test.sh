#!/usr/bin/env bash
# Builds Quayline with its tests and fuzzers and runs every test, then the
# Windows programs under Wine; ends with the Wine tests' summary and times.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/check-format.sh"
python3 "$root/tools/check-layout.py"

# Every tree below is built whole, once: each target's sources compile as a
# few large ones, which halves the time the Qt headers take.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)

# The fuzzers need clang's libFuzzer and sanitizers: a tree of their own.
fuzz_build=$root/build-fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUAYLINE_BUILD_GUI=OFF -DQUAYLINE_BUILD_TESTS=OFF -DQUAYLINE_FUZZ=ON "${unity[@]}" >/dev/null
cmake --build "$fuzz_build" -j2 --target fuzzers

# The logic's tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
asan_build=$root/build-asan
CC=clang CXX=clang++ cmake -S "$root" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUAYLINE_BUILD_GUI=OFF -DQUAYLINE_SANITIZE=ON "${unity[@]}" >/dev/null
cmake --build "$asan_build" -j2
(cd "$asan_build" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j2 --timeout 600)

"$root/tools/build.sh" -DQUAYLINE_FUZZER_DIR="$fuzz_build/fuzz" "${unity[@]}"
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j2 --timeout 600)

# The Windows programs (one Release build) under Wine against that build,
# when a Qt for Windows is there; a note says when it is not.
LINUX_BUILD_DIR="${BUILD_DIR:-$root/build}" "$root/tools/test-windows.sh"
