#!/usr/bin/env bash
# Builds the Windows programs, packs them, and runs them under Wine against
# the Linux build (LINUX_BUILD_DIR, default build/, which must hold
# quayline-cli and quayline-basesim): the CLI's outputs, the serial link
# through Wine's COM mapping, the installer and the window. One Wine prefix,
# made fresh, serves the whole run. Without a Qt for Windows it says so and
# ends successfully: the Windows part is then skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/windows-qt.sh"
build=${WINDOWS_BUILD_DIR:-$root/build-windows}
linux_build=${LINUX_BUILD_DIR:-$root/build}

if [ -z "${QUAYLINE_WINDOWS_QT:-}" ] && ! windows_qt_archive_dir >/dev/null; then
  echo "Windows part skipped: no Qt for Windows (set QUAYLINE_WINDOWS_QT, or put" \
    "$windows_qt_archive_name in ../shared/qt6-mingw)"
  exit 0
fi
for tool in wine wineserver makensis zip x86_64-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/install-deps.sh" >&2; exit 1; }
done

for program in quayline-cli quayline-basesim; do
  [ -x "$linux_build/src/app/$program" ] || {
    echo "$linux_build/src/app/$program is missing: build Linux first (tools/build.sh)" >&2
    exit 1
  }
done

started=$(date +%s)
"$root/tools/build-windows.sh" "$build"
built=$(date +%s)
"$root/tools/package-windows.sh" "$build"
packed=$(date +%s)

export QUAYLINE_WINDOWS_PACKAGE=$build/package
export QUAYLINE_LINUX_BUILD=$linux_build
export QUAYLINE_WINE_PREFIX=$build/wine-prefix
status=0
python3 "$root/tests/windows/wine_test.py" || status=$?
echo "Windows: built in $((built - started)) s, packed in $((packed - built)) s," \
  "Wine tests in $(($(date +%s) - packed)) s"
exit $status
