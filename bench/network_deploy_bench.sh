#!/usr/bin/env bash
# Bases behind a serial device server: quayline-cli deploy to 1, 4 and 16
# simulated bases, each quayline-basesim on its own pseudo-terminal at 9600
# baud served by one ser2net (telnet(rfc2217)) on the loopback, with the wall
# time against one base and the tool's CPU as a share of one core; then the
# same save of one base with 0, 10 and 20 ms of round-trip time added by a
# delaying proxy, with the time each cell takes.
# Usage: bench/network_deploy_bench.sh [BUILD_DIR] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-2}
cli=$build/src/app/quayline-cli
sim=$build/src/app/quayline-basesim
for program in "$cli" "$sim"; do
  [ -x "$program" ] || { echo "$program: not built" >&2; exit 1; }
done
command -v ser2net >/dev/null || { echo "ser2net is not installed" >&2; exit 1; }

work=$(mktemp -d)
pids=()
stop_all() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# n bases behind one ser2net; their names in `ports`.
start_bases() {
  local n=$1
  ports=()
  rm -f "$work"/sim*.out
  printf '%%YAML 1.1\n---\n' >"$work/ser2net.yaml"
  for ((i = 0; i < n; i++)); do
    "$sim" --baud 9600 >"$work/sim$i.out" 2>/dev/null &
    pids+=($!)
  done
  for ((i = 0; i < n; i++)); do
    while [ ! -s "$work/sim$i.out" ]; do sleep 0.05; done
    local port
    port=$(free_port)
    printf 'connection: &base%d\n    accepter: telnet(rfc2217),tcp,127.0.0.1,%d\n    connector: serialdev,%s,9600n82,local\n' \
      "$i" "$port" "$(head -1 "$work/sim$i.out")" >>"$work/ser2net.yaml"
    ports+=("$port")
  done
  ser2net -n -c "$work/ser2net.yaml" -P "$work/ser2net.pid" >/dev/null 2>&1 &
  pids+=($!)
  for port in "${ports[@]}"; do
    until (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do sleep 0.05; done
  done
}

start_bases 1
"$cli" load --port "rfc2217://127.0.0.1:${ports[0]}" "$work/bench.cfg" >/dev/null
stop_all
sed -i '47s/.*/ 0 \r/' "$work/bench.cfg"

TIMEFORMAT='%R %U %S'
echo "deploy through ser2net"
printf '%6s %10s %10s %10s %12s\n' bases "wall s" "vs one" "CPU s" "CPU % core"
one=""
for n in 1 4 16; do
  for ((r = 0; r < runs; r++)); do
    start_bases "$n"
    args=()
    for p in "${ports[@]}"; do args+=(--port "rfc2217://127.0.0.1:$p"); done
    set +e
    times=$({ time "$cli" deploy "$work/bench.cfg" "${args[@]}" >"$work/out" 2>"$work/err"; } 2>&1)
    status=$?
    set -e
    stop_all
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

echo
echo "save --verify of one base (97 cells) with added round-trip time"
printf '%8s %10s %14s\n' "RTT ms" "wall s" "ms per cell"
for rtt in 0 10 20; do
  for ((r = 0; r < runs; r++)); do
    start_bases 1
    port=${ports[0]}
    if [ "$rtt" -gt 0 ]; then
      port=$(free_port)
      rm -f "$work/proxy.out"
      python3 "$root/bench/delay_proxy.py" "$port" "${ports[0]}" "$((rtt / 2))" >"$work/proxy.out" &
      pids+=($!)
      while [ ! -s "$work/proxy.out" ]; do sleep 0.05; done
    fi
    set +e
    times=$({ time "$cli" save --verify --port "rfc2217://127.0.0.1:$port" "$work/bench.cfg" \
      >"$work/out" 2>"$work/err"; } 2>&1)
    status=$?
    set -e
    stop_all
    if [ "$status" -ne 0 ]; then
      echo "save with $rtt ms failed:" >&2
      cat "$work/out" "$work/err" >&2
      exit 1
    fi
    read -r wall _ _ <<<"$times"
    # The save and the read-back each cross every cell once.
    awk -v rtt="$rtt" -v w="$wall" 'BEGIN { printf "%8d %10.2f %14.1f\n", rtt, w, 1000 * w / 194 }'
  done
done
