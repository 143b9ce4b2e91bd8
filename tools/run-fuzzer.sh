#!/usr/bin/env bash
# Runs one fuzzer for a bounded time from a copy of its seed corpus, so the
# source tree is never written. An input that breaks the fuzzer is printed in
# base64 before its temporary folder goes, so a failed run can be replayed:
# base64 -d > crash; fuzz_NAME crash
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$seeds/." "$work/"
mkdir -p "$work/artifacts"
status=0
"$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work" >"$work/log" 2>&1 || status=$?
tail -n 15 "$work/log"
if [[ $status -ne 0 ]]; then
  grep -m1 'property broken' "$work/log" || true
  for found in "$work"/artifacts/*; do
    [[ -f $found ]] || continue
    echo "input $(basename "$found") (base64):"
    base64 "$found"
  done
fi
exit "$status"
