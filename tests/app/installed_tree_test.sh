#!/usr/bin/env bash
# installed_tree_test.sh BUILD_DIR SOURCE_DIR
#
# Installs the build into a temporary prefix and uses it as a new user would:
# the files land where a Debian system expects them, the installed CLI finds
# the catalogue and its PDF helper, keeps its files in the per-user folder and
# writes nothing into the prefix. A portable folder (the program with the data
# beside it) keeps its files in its own folder.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/quayline-cli bin/quayline-basesim libexec/quayline/quayline-cli-pdf \
  share/quayline/terminal.txt share/quayline/cables.yxx share/quayline/Mainqrb2.gif \
  share/bash-completion/completions/quayline-cli share/doc/quayline/copyright \
  share/doc/quayline/changelog.gz \
  share/man/man1/quayline.1.gz share/man/man1/quayline-cli.1.gz \
  share/man/man1/quayline-basesim.1.gz; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
if [ -f "$build/src/app/quayline" ]; then
  for f in bin/quayline share/applications/quayline.desktop \
    share/metainfo/org.quayline.quayline.metainfo.xml share/icons/hicolor/64x64/apps/quayline.png; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/quayline.desktop" || fail "desktop entry"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.quayline.quayline.metainfo.xml" \
      >/dev/null || fail "AppStream metadata"
  fi
fi
# No helper and no data among the commands.
[ -z "$(cd "$prefix/bin" && ls | grep -v '^quayline\(-cli\|-basesim\)\?$' || true)" ] ||
  fail "bin/ holds more than the programs: $(ls "$prefix/bin")"

# A new user, with nothing set.
export HOME=$work/home
mkdir -p "$HOME"
unset XDG_DATA_HOME QUAYLINE_HOME QUAYLINE_DATA QUAYLINE_SETTINGS
before=$(find "$prefix" -printf '%p %s %T@\n' | sort)

out=$("$prefix/bin/quayline-cli" terminals vt220) || fail "terminals: exit $?"
grep -qi vt220 <<<"$out" || fail "terminals found no VT220: $out"
user=$HOME/.local/share/Quayline
[ -f "$user/terminal.txt" ] || fail "the catalogue was not copied to $user"
[ -f "$user/QRBCONN.BXX" ] || fail "the cable pictures were not copied to $user"

# A user's own catalogue is kept, and is the one read.
printf 'MY OWN TERMINAL\r\n' >"$user/terminal.txt"
"$prefix/bin/quayline-cli" terminals vt220 >/dev/null 2>&1 || true
[ "$(cat "$user/terminal.txt")" = $'MY OWN TERMINAL\r' ] || fail "the user's catalogue was replaced"

cd "$work"
pdf=$("$prefix/bin/quayline-cli" sheets "$source/bench/full_sheet.cfg" --pdf sheet.pdf) ||
  fail "sheets --pdf: exit $?"
[ "$(head -c 4 sheet.pdf)" = "%PDF" ] || fail "sheets --pdf wrote no PDF ($pdf)"

after=$(find "$prefix" -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "written under the prefix: $(diff <(echo "$before") <(echo "$after"))"

# A portable folder: the programs with the data beside them.
portable=$work/portable
mkdir "$portable"
cp "$prefix/bin/quayline-cli" "$prefix/share/quayline/terminal.txt" "$portable/"
rm -rf "$user"
"$portable/quayline-cli" terminals vt220 >/dev/null || fail "portable terminals: exit $?"
[ ! -e "$user" ] || fail "a portable run wrote into $user"

# QUAYLINE_HOME still rules an installed program.
QUAYLINE_HOME=$work/elsewhere "$prefix/bin/quayline-cli" terminals vt220 >/dev/null ||
  fail "terminals with QUAYLINE_HOME: exit $?"
[ -f "$work/elsewhere/terminal.txt" ] || fail "QUAYLINE_HOME was not used"
[ ! -e "$user" ] || fail "QUAYLINE_HOME set, but $user was written"
echo "installed tree: every check passed"
