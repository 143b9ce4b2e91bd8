#!/usr/bin/env bash
# quayline-cli sheets against zint --batch drawing the same barcode data as
# BMP files: whole process against whole process, each run into a fresh
# folder (made and removed outside the timing). Prints the time of every run
# and the range. Build quayline-cli as Release first, for instance:
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUAYLINE_BUILD_TESTS=OFF
#   cmake --build build-release --target quayline-cli
# Usage: bench/sheets_bench.sh [quayline-cli] [runs] [FILE.cfg]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build-release/src/app/quayline-cli}
runs=${2:-15}
cfg=${3:-$root/bench/full_sheet.cfg}

command -v zint >/dev/null || { echo "zint is missing: tools/install-deps.sh installs it" >&2; exit 1; }
[ -x "$cli" ] || { echo "$cli: not built" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same barcode data, one a line: what the sheet's pictures show.
"$cli" commands "$cfg" --data >"$work/data.txt"
symbols=$(wc -l <"$work/data.txt")

# Microseconds of one run of the command after the folder $1, made fresh first.
time_ms() {
  local out=$1
  shift
  rm -rf "$out"
  mkdir -p "$out"
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

declare -a q z
for ((i = 0; i < runs; i++)); do
  # Alternate which goes first, so that neither always meets a warm cache.
  if ((i % 2 == 0)); then
    q+=("$(time_ms "$work/q" "$cli" sheets "$cfg" --out "$work/q")")
    z+=("$(time_ms "$work/z" zint -b CODE128B --batch --filetype=BMP -o "$work/z/~~~~.bmp" -i "$work/data.txt")")
  else
    z+=("$(time_ms "$work/z" zint -b CODE128B --batch --filetype=BMP -o "$work/z/~~~~.bmp" -i "$work/data.txt")")
    q+=("$(time_ms "$work/q" "$cli" sheets "$cfg" --out "$work/q")")
  fi
done

summary() {
  local name=$1
  shift
  local sorted
  sorted=$(printf '%s\n' "$@" | sort -n)
  local n=$#
  local min max median
  min=$(echo "$sorted" | head -1)
  max=$(echo "$sorted" | tail -1)
  median=$(echo "$sorted" | sed -n "$(((n + 1) / 2))p")
  printf '%-34s min %6.1f  median %6.1f  max %6.1f ms\n' "$name" \
    "$(awk "BEGIN{print $min/1000}")" "$(awk "BEGIN{print $median/1000}")" "$(awk "BEGIN{print $max/1000}")"
}

echo "$symbols barcodes, $(find "$work/q" -name '*.HTM' | wc -l) pages, $runs runs each"
echo "quayline-cli runs (ms): $(printf '%s ' "${q[@]}" | awk '{for(i=1;i<=NF;i++) printf "%.1f ", $i/1000}')"
echo "zint --batch runs (ms): $(printf '%s ' "${z[@]}" | awk '{for(i=1;i<=NF;i++) printf "%.1f ", $i/1000}')"
summary "quayline-cli sheets --out" "${q[@]}"
summary "zint --batch (BMP, Code 128 B)" "${z[@]}"
