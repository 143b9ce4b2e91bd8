#!/usr/bin/env bash
# quayline-cli deploy to 1, 4, 8 and 16 simulated bases at once, each
# quayline-basesim on its own pseudo-terminal at 9600 baud: the wall time of
# the whole run against one base, and the tool's CPU time (user + system,
# the simulators not counted) as a share of one core over that wall time.
# Usage: bench/deploy_bench.sh [BUILD_DIR] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-3}
cli=$build/src/app/quayline-cli
sim=$build/src/app/quayline-basesim
for program in "$cli" "$sim"; do
  [ -x "$program" ] || { echo "$program: not built" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
stop_bases() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap 'stop_bases; rm -rf "$work"' EXIT

# The configuration a load of a base with its defaults gives, with the
# beeper off so that every save changes the bases.
start_bases() {
  local n=$1
  devices=()
  rm -f "$work"/sim*.out
  for ((i = 0; i < n; i++)); do
    "$sim" --baud 9600 >"$work/sim$i.out" 2>/dev/null &
    pids+=($!)
  done
  for ((i = 0; i < n; i++)); do
    while [ ! -s "$work/sim$i.out" ]; do sleep 0.05; done
    devices+=("$(head -1 "$work/sim$i.out")")
  done
}

start_bases 1
"$cli" load --port "${devices[0]}" "$work/bench.cfg" >/dev/null
stop_bases
sed -i '47s/.*/ 0 \r/' "$work/bench.cfg"

TIMEFORMAT='%R %U %S'
printf '%6s %10s %10s %10s %12s\n' bases "wall s" "vs one" "CPU s" "CPU % core"
one=""
for n in 1 4 8 16; do
  for ((r = 0; r < runs; r++)); do
    start_bases "$n"
    args=()
    for d in "${devices[@]}"; do args+=(--port "$d"); done
    set +e
    times=$({ time "$cli" deploy "$work/bench.cfg" "${args[@]}" >"$work/out" 2>"$work/err"; } 2>&1)
    status=$?
    set -e
    stop_bases
    if [ "$status" -ne 0 ] || [ "$(grep -c ': verified ' "$work/out")" -ne "$n" ]; then
      echo "deploy to $n bases failed:" >&2
      cat "$work/out" "$work/err" >&2
      exit 1
    fi
    read -r wall user sys <<<"$times"
    [ -n "$one" ] || one=$wall
    awk -v n="$n" -v w="$wall" -v u="$user" -v s="$sys" -v one="$one" 'BEGIN {
      printf "%6d %10.2f %10.2f %10.3f %11.1f%%\n", n, w, w / one, u + s, 100 * (u + s) / w }'
  done
done
