#!/usr/bin/env bash
# Runs a test program as an unprivileged user when the test run is root, for
# the tests that permissions cannot bind root to (they skip when run as
# root). Run as another user already, the suite itself ran them: exit 77
# tells ctest this run is skipped.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the permission tests ran unprivileged in the suite"
  exit 77
fi
command -v setpriv >/dev/null || { echo "setpriv is missing" >&2; exit 1; }
home=$(mktemp -d)
chmod 777 "$home"
trap 'rm -rf "$home"' EXIT
# A copy of the program in the user's own temporary folder: the build tree
# may lie where that user cannot go (a clone in a folder only root enters),
# and its files never mix with root's.
program="$home/$(basename "$1")"
cp "$1" "$program"
chmod 755 "$program"
shift
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env HOME="$home" TMPDIR="$home" "$program" "$@"
