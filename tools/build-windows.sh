#!/usr/bin/env bash
# Cross-builds the Windows programs (quayline.exe, quayline-cli.exe and the PDF
# helper) with MinGW-w64 into BUILD_DIR (default build-windows/), Release.
#
# The Qt for Windows: QUAYLINE_WINDOWS_QT names its installed folder. Without
# it, the archive qt-6.4.2-mingw-w64.tar.xz is looked for in
# QUAYLINE_WINDOWS_QT_ARCHIVE_DIR, then ../shared/qt6-mingw beside the
# checkout, then /work/shared/qt6-mingw, and extracted once into
# BUILD_DIR/qt. tools/build-qt-windows.sh makes that archive from source.
# Each target's sources compile as a few large ones (a unity build): a whole
# build takes about half the time.
# Further arguments go to cmake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/windows-qt.sh"
build=${1:-${BUILD_DIR:-$root/build-windows}}
[ $# -gt 0 ] && shift
mkdir -p "$build"
build=$(cd "$build" && pwd)

qt=$(windows_qt_folder "$build/qt") || exit 1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-mingw.cmake" -DQUAYLINE_WINDOWS_QT="$qt" \
  -DQUAYLINE_BUILD_TESTS=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 "$@" >/dev/null
cmake --build "$build" -j2 --target quayline quayline-cli quayline-cli-pdf
