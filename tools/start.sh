#!/usr/bin/env bash
# Builds Quayline and starts it. Arguments go to the program (/SUPERVISOR, TEST).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
exec "${BUILD_DIR:-$root/build}/src/app/quayline" "$@"
