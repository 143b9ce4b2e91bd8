#!/usr/bin/env bash
# tools/package.sh [BUILD_DIR]
#
# Makes the Debian package of Quayline: builds a Release tree installed into
# /usr (build-release/ unless BUILD_DIR is given) when needed, packs it with
# CPack, dependencies found by dpkg-shlibdeps, then checks the package with
# lintian, which must report no error. The package's path is the last line.
# Install it on any Debian 12 with: sudo apt install ./quayline_<version>_amd64.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-release}")

"$root/tools/install-deps.sh"
# Packing and checking need these besides what the build needs.
need=()
for p in dpkg-dev file lintian; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

# Debian's hardening flags, as a package built by its own tools would have
# (they are read when the tree is first configured).
export DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUAYLINE_BUILD_TESTS=OFF -DQUAYLINE_SOURCE_DATA=OFF >/dev/null
cmake --build "$build" -j2 >&2

# Files the package takes: owned by root, whatever the umask of the build.
umask 022
(cd "$build" && cpack -G DEB >&2)
package=$(ls -t "$build"/quayline_*.deb | head -n 1)

# lintian prints its findings; an error fails the packaging.
lintian --fail-on error --tag-display-limit 0 "$package" >&2
echo "$package"
