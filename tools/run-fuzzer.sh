#!/usr/bin/env bash
# Runs one fuzzer for a bounded time from a copy of its seed corpus, so the
# source tree is never written.
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$seeds/." "$work/"
mkdir -p "$work/artifacts"
"$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work" 2>&1 | tail -n 15
