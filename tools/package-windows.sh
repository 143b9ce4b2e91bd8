#!/usr/bin/env bash
# Packs the cross-built Windows programs of BUILD_DIR (default
# build-windows/, made by tools/build-windows.sh) into a portable zip and an
# NSIS installer, in BUILD_DIR/package/. The DLLs they carry are what the
# programs and Qt's plugins import, read with objdump, found in the Qt for
# Windows and the MinGW runtime. Prints the zip's and the installer's paths last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/windows-qt.sh"
build=$(cd "${1:-${BUILD_DIR:-$root/build-windows}}" && pwd)
qt=$(windows_qt_folder "$build/qt") || exit 1
version=$(sed -n 's/^project(Quayline VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
objdump=x86_64-w64-mingw32-objdump

out=$build/package
stage=$out/Quayline
rm -rf "$stage" && mkdir -p "$stage"

for exe in quayline quayline-cli quayline-cli-pdf; do
  cp "$build/src/app/$exe.exe" "$stage/"
done
# The shipped data beside the programs, as the programs look for it.
(cd "$root/data" && find . -maxdepth 1 -type f -exec cp {} "$stage/" \;)
cp "$root/docs/copyright" "$stage/copyright.txt"

# Qt's plugins the programs need: the platform, the native style, and the
# image formats of the shipped pictures (GIF) and of what the user may open.
for plugin in platforms/qwindows styles/qwindowsvistastyle \
  imageformats/qgif imageformats/qico imageformats/qjpeg; do
  mkdir -p "$stage/$(dirname "$plugin")"
  cp "$qt/plugins/$plugin.dll" "$stage/$plugin.dll"
done

# Every DLL imported by what is staged, and by what that imports, from the
# folders that hold Windows DLLs here; the system's own are not found there
# and stay out.
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
dll_folders=("$qt/bin" "$gcc_runtime" /usr/x86_64-w64-mingw32/lib /usr/lib/gcc/x86_64-w64-mingw32/*-posix)
find_dll() {
  local folder
  for folder in "${dll_folders[@]}"; do
    [ -f "$folder/$1" ] && { echo "$folder/$1"; return 0; }
  done
  return 1
}
queue=()
while IFS= read -r f; do queue+=("$f"); done < <(find "$stage" -name '*.exe' -o -name '*.dll')
declare -A seen=()
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while IFS= read -r name; do
    key=${name,,}
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    if found=$(find_dll "$name"); then
      cp "$found" "$stage/$name"
      queue+=("$stage/$name")
    fi
  done < <("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p' | tr -d '\r')
done

zip_file=$out/Quayline-$version-windows-portable.zip
rm -f "$zip_file"
(cd "$out" && zip -qr -9 "$zip_file" Quayline)

# The installer's file lists come from the staged folder, so the
# uninstaller removes exactly what was installed.
nsis=$out/nsis
rm -rf "$nsis" && mkdir -p "$nsis"
(
  cd "$stage"
  find . -type d ! -name . | sed 's|^\./||' | sort | while IFS= read -r d; do
    printf 'CreateDirectory "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
  find . -type f | sed 's|^\./||' | sort | while IFS= read -r f; do
    dir=$(dirname "$f")
    [ "$dir" = . ] && dir= || dir="\\${dir//\//\\}"
    printf 'SetOutPath "$INSTDIR%s"\nFile "/oname=%s" "%s"\n' "$dir" "$(basename "$f")" "$stage/$f"
  done
  echo 'SetOutPath "$INSTDIR"'
) >"$nsis/install_files.nsh"
(
  cd "$stage"
  find . -type f | sed 's|^\./||' | sort | while IFS= read -r f; do
    printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
  done
  find . -depth -type d ! -name . | sed 's|^\./||' | while IFS= read -r d; do
    printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
) >"$nsis/uninstall_files.nsh"
installer=$out/Quayline-$version-setup.exe
makensis -V2 -DVERSION="$version" -DFILE_LISTS="$nsis" -DOUT_FILE="$installer" \
  "$root/tools/windows/installer.nsi" >/dev/null

echo "$zip_file"
echo "$installer"
