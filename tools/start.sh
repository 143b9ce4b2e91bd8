#!/usr/bin/env bash
# Builds Quayline and starts it. Arguments go to the program (/SUPERVISOR, TEST).
# With --demo first, a simulated base station is started as well and COM1
# points at it, already chosen as the link, so loading from a base and saving
# back work at once without hardware; the user's own settings stay untouched.
# The simulated base's memory is kept in build/demo/base.cfg when it stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh"
"$root/tools/build.sh"

if [ "${1:-}" != "--demo" ]; then
  exec "$build/src/app/quayline" "$@"
fi
shift

# The simulated base's memory is written, when it stops, where the user can
# open it afterwards ("Load file from disk..." or quayline-cli info).
demo=$build/demo
mkdir -p "$demo"
memory=$demo/base.cfg
work=$(mktemp -d)
"$build/src/app/quayline-basesim" --dump "$memory" >"$work/device" &
sim=$!
stop_simulator() {
  kill "$sim" 2>/dev/null || true
  local status=0
  wait "$sim" 2>/dev/null || status=$?
  rm -rf "$work"
  # On the signal it writes its memory, then ends with status 0.
  if [ "$status" -eq 0 ]; then
    echo "The simulated base's memory is in $memory"
  fi
}
trap stop_simulator EXIT
# The simulator names its pseudo-terminal on its first line.
for _ in $(seq 50); do
  [ -s "$work/device" ] && break
  kill -0 "$sim" 2>/dev/null || { echo "quayline-basesim did not start" >&2; exit 1; }
  sleep 0.1
done
device=$(head -n 1 "$work/device")
[ -n "$device" ] || { echo "quayline-basesim did not name its device" >&2; exit 1; }
echo "Simulated base station on $device (COM1, already chosen as the link)"
echo "When the program ends, the simulated base's memory is written to $memory"
export QUAYLINE_COM1=$device QUAYLINE_START_PORT=1
# The demonstration keeps its settings (the last folder used) to itself.
export QUAYLINE_SETTINGS=$demo/demo.ini
"$build/src/app/quayline" "$@"
