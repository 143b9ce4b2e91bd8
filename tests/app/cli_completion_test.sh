#!/usr/bin/env bash
# cli_completion_test.sh COMPLETION_FILE
#
# Sources quayline-cli's bash completion and checks what it offers as a user
# presses Tab: the commands, a command's options, the --paper values, and
# configuration files (any case) with folders where a configuration is read.
set -euo pipefail
export LC_ALL=C
source "$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch site.cfg OLD.CFG notes.txt
mkdir sheets

failed=0
# expect "WANTED" WORD...: the completions for the last word, sorted.
expect() {
  local wanted=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _quayline_cli
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
  if [ "$got" != "$wanted" ]; then
    echo "FAILED: [$*] offers \"$got\", not \"$wanted\"" >&2
    failed=1
  fi
}

expect "--help barcode cable commands defaults diff info load preview reset save sheets terminals version" \
  quayline-cli ""
expect "save sheets" quayline-cli s
expect "OLD.CFG sheets site.cfg" quayline-cli info ""
expect "OLD.CFG sheets site.cfg" quayline-cli diff site.cfg ""
expect "" quayline-cli diff site.cfg OLD.CFG ""
expect "--customer --modify-only --name --out --paper --pdf" quayline-cli sheets site.cfg --
expect "a4 letter" quayline-cli sheets site.cfg --pdf x.pdf --paper ""
expect "letter" quayline-cli sheets site.cfg --paper l
expect "sheets" quayline-cli sheets site.cfg --out ""
expect "--keyboard --port --settings --trace" quayline-cli load --
expect "OLD.CFG sheets site.cfg" quayline-cli load --port /dev/ttyUSB0 ""
expect "OLD.CFG sheets site.cfg" quayline-cli save --keyboard ""
expect "" quayline-cli barcode ""
[ "$(complete -p quayline-cli)" = "complete -F _quayline_cli quayline-cli" ] ||
  { echo "FAILED: not registered for quayline-cli" >&2; failed=1; }
exit $failed
