#!/usr/bin/env bash
# Runs every fuzzer of a built fuzz tree for longer than the test run does,
# one after another, each on a temporary copy of its seed corpus, and prints
# a table: target, seconds, executions, executions a second, crashes.
# Builds nothing (tools/test.sh builds the tree). A crash ends that target's
# run; its input is kept in the output folder named at the end, and the
# script then exits 1.
#
#   bench/fuzz_long.sh [FUZZ_BUILD_DIR] [SECONDS_PER_TARGET]
#   bench/fuzz_long.sh build-fuzz 60
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${2:-60}
bin=$build/fuzz
[[ -d $bin ]] || bin=$build
shopt -s nullglob
fuzzers=("$bin"/fuzz_*)
fuzzers=("${fuzzers[@]/%*_autogen/}")
if [[ ${#fuzzers[@]} -eq 0 ]]; then
  echo "no fuzz_* programs in $bin: build the fuzz tree first (tools/test.sh)" >&2
  exit 2
fi

out=$(mktemp -d "${TMPDIR:-/tmp}/quayline-fuzz.XXXXXX")
printf '%-20s %8s %12s %10s %8s\n' target seconds executions exec/s crashes
failed=0
for fuzzer in "${fuzzers[@]}"; do
  [[ -x $fuzzer && -f $fuzzer ]] || continue
  name=${fuzzer##*/fuzz_}
  seeds=$root/fuzz/corpus/$name
  work=$out/$name
  mkdir -p "$work/corpus" "$work/crashes"
  [[ -d $seeds ]] && cp -r "$seeds/." "$work/corpus/"
  start=$(date +%s.%N)
  # A crash ends that target's run (its input is kept); the next target runs.
  "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/" "$work/corpus" >"$work/log" 2>&1 || true
  end=$(date +%s.%N)
  runs=$(awk -F': *' '/stat::number_of_executed_units/ {n = $NF} END {print n + 0}' "$work/log")
  crashes=$(find "$work/crashes" -type f | wc -l)
  elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.0f", b - a}')
  rate=$(awk -v r="$runs" -v s="$elapsed" 'BEGIN {printf "%.0f", (s > 0 ? r / s : 0)}')
  printf '%-20s %8s %12s %10s %8s\n' "$name" "$elapsed" "$runs" "$rate" "$crashes"
  [[ $crashes -eq 0 ]] || failed=1
done
# Rates depend on what else the machine runs: say how busy it was.
echo "load average (1, 5, 15 min) at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "logs, corpora and crashing inputs: $out"
exit "$failed"
