#!/usr/bin/env bash
# Makes the Qt for Windows that tools/build-windows.sh builds against: Qt
# 6.4.2 (Debian's qtbase source and Qt's qtserialport), shared, Release,
# cross-built with Debian's MinGW-w64 POSIX-thread compilers. SLOW: about an
# hour and a half on two cores, and some 10 GB in WORK_DIR.
#
#   tools/build-qt-windows.sh [WORK_DIR]     (default build-qt-windows/)
#
# Ends with the path of WORK_DIR/qt-6.4.2-mingw-w64.tar.xz; put it where
# tools/windows-qt.sh looks (../shared/qt6-mingw) or extract it and set
# QUAYLINE_WINDOWS_QT. Needs:
# - a deb-src line for bookworm in the apt sources (for `apt-get source
#   qt6-base`), or the unpacked source named by QTBASE_SOURCE;
# - qtserialport-6.4.2-src.tar.xz (Qt's tag v6.4.2), named by
#   QTSERIALPORT_ARCHIVE, else looked for beside the Qt archive;
# - libwine-dev, for the tablet headers Debian's qtbase source leaves out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/windows-qt.sh"
work=${1:-$root/build-qt-windows}
mkdir -p "$work" && work=$(cd "$work" && pwd)
prefix=$work/prefix
jobs=${JOBS:-2}

for tool in x86_64-w64-mingw32-g++-posix cmake ninja /usr/lib/qt6/libexec/moc; do
  command -v "$tool" >/dev/null || [ -x "$tool" ] || { echo "$tool is missing" >&2; exit 1; }
done
[ -f /usr/include/wine/wine/windows/wintab.h ] || { echo "libwine-dev is missing" >&2; exit 1; }

# The sources.
qtbase=${QTBASE_SOURCE:-}
if [ -z "$qtbase" ]; then
  mkdir -p "$work/qtbase-source"
  (cd "$work/qtbase-source" && { ls -d qt6-base-*/ >/dev/null 2>&1 || apt-get source qt6-base; }) || {
    echo "apt-get source qt6-base failed: add a deb-src line for bookworm, or set QTBASE_SOURCE" >&2
    exit 1
  }
  qtbase=$(ls -d "$work"/qtbase-source/qt6-base-*/ | head -1)
fi
serialport_archive=${QTSERIALPORT_ARCHIVE:-$(windows_qt_archive_dir 2>/dev/null)/qtserialport-6.4.2-src.tar.xz}
[ -f "$serialport_archive" ] || { echo "no qtserialport source: set QTSERIALPORT_ARCHIVE" >&2; exit 1; }
rm -rf "$work/qtserialport" && mkdir -p "$work/qtserialport"
tar -xJf "$serialport_archive" -C "$work/qtserialport" --strip-components=1

# The Windows platform plugin's tablet code needs the wintab headers, which
# Debian's source drops: Wine's LGPL ones, behind a header that gives them
# the two macros Wine's own build would.
wintab=$qtbase/src/3rdparty/wintab
mkdir -p "$wintab"
cp /usr/include/wine/wine/windows/wintab.h "$wintab/wine_wintab.h"
cp /usr/include/wine/wine/windows/pktdef.h "$wintab/pktdef.h"
cat >"$wintab/wintab.h" <<'HEADER'
#pragma once
#include <windows.h>
#ifdef UNICODE
#define DECL_WINELIB_TYPE_AW(type) typedef type##W type;
#define WINELIB_NAME_AW(func) func##W
#else
#define DECL_WINELIB_TYPE_AW(type) typedef type##A type;
#define WINELIB_NAME_AW(func) func##A
#endif
#include "wine_wintab.h"
#ifndef API
#define API WINAPI
#endif
HEADER

cat >"$work/mingw.cmake" <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

# qtbase. OpenGL off leaves dynamicgl on in 6.4.2, and the Windows platform
# plugin then does not compile: it goes off too.
cmake -G Ninja -S "$qtbase" -B "$work/qtbase-build" -DCMAKE_TOOLCHAIN_FILE="$work/mingw.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_testlib=ON -DFEATURE_network=ON -DFEATURE_printsupport=ON \
  -DFEATURE_openssl=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
cmake --build "$work/qtbase-build" -j"$jobs"
cmake --install "$work/qtbase-build"

# qtserialport against it.
"$prefix/bin/qt-cmake" -G Ninja -S "$work/qtserialport" -B "$work/qtserialport-build" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_HOST_PATH=/usr
cmake --build "$work/qtserialport-build" -j"$jobs"
cmake --install "$work/qtserialport-build"

archive=$work/$windows_qt_archive_name
tar -C "$prefix" -cJf "$archive" .
echo "$archive"
