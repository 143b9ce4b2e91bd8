#!/usr/bin/env bash
# Builds Quayline and starts it. Arguments go to the program (/SUPERVISOR, TEST).
# With --demo first, a simulated base station is started as well and COM1
# points at it, already chosen as the link, so loading from a base and saving
# back work at once without hardware; the user's own settings stay untouched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh"
"$root/tools/build.sh"

if [ "${1:-}" != "--demo" ]; then
  exec "$build/src/app/quayline" "$@"
fi
shift

work=$(mktemp -d)
"$build/src/app/quayline-basesim" --dump "$work/base.cfg" >"$work/device" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; rm -rf "$work"' EXIT
# The simulator names its pseudo-terminal on its first line.
for _ in $(seq 50); do
  [ -s "$work/device" ] && break
  kill -0 "$sim" 2>/dev/null || { echo "quayline-basesim did not start" >&2; exit 1; }
  sleep 0.1
done
device=$(head -n 1 "$work/device")
[ -n "$device" ] || { echo "quayline-basesim did not name its device" >&2; exit 1; }
echo "Simulated base station on $device (COM1, already chosen as the link)"
export QUAYLINE_COM1=$device QUAYLINE_START_PORT=1
# The demonstration keeps its settings (the last folder used) to itself.
export QUAYLINE_SETTINGS=$work/demo.ini
"$build/src/app/quayline" "$@"
