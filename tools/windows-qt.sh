# Sourced by the Windows scripts: where the Qt for Windows is.

windows_qt_archive_name=qt-6.4.2-mingw-w64.tar.xz

# Prints the folder holding the archive of the Qt for Windows, or fails
# quietly when there is none.
windows_qt_archive_dir() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  local dir
  for dir in "${QUAYLINE_WINDOWS_QT_ARCHIVE_DIR:-}" "$root/../shared/qt6-mingw" \
    /work/shared/qt6-mingw; do
    [ -n "$dir" ] && [ -f "$dir/$windows_qt_archive_name" ] && {
      (cd "$dir" && pwd)
      return 0
    }
  done
  return 1
}

# Prints the installed Qt for Windows: QUAYLINE_WINDOWS_QT when set, else the
# archive extracted once into $1.
windows_qt_folder() {
  local target=$1
  if [ -n "${QUAYLINE_WINDOWS_QT:-}" ]; then
    echo "$QUAYLINE_WINDOWS_QT"
    return 0
  fi
  if [ ! -f "$target/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    local archives
    archives=$(windows_qt_archive_dir) || {
      echo "No Qt for Windows: set QUAYLINE_WINDOWS_QT, or put $windows_qt_archive_name in" \
        "../shared/qt6-mingw (tools/build-qt-windows.sh makes it)" >&2
      return 1
    }
    rm -rf "$target.part" && mkdir -p "$target.part"
    tar -xJf "$archives/$windows_qt_archive_name" -C "$target.part"
    rm -rf "$target" && mv "$target.part" "$target"
  fi
  echo "$target"
}
