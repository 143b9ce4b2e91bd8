#!/usr/bin/env bash
# Builds Quayline with its tests and fuzzers and runs every test; ends with
# the test runner's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/check-format.sh"

# The fuzzers need clang's libFuzzer and sanitizers: a tree of their own.
fuzz_build=$root/build-fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUAYLINE_BUILD_GUI=OFF -DQUAYLINE_BUILD_TESTS=OFF -DQUAYLINE_FUZZ=ON >/dev/null
cmake --build "$fuzz_build" -j2 --target fuzzers

"$root/tools/build.sh" -DQUAYLINE_FUZZER_DIR="$fuzz_build/fuzz"
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure -j2 --timeout 600
