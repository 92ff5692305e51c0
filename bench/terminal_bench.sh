#!/usr/bin/env bash
# The terminal front end on a pseudo-terminal, side by side with `dialog --calendar` in the
# same run: time from start to the first complete screen, bytes written for an arrow key
# inside the month and across a month, and peak memory. Medians of RUNS runs (default 11).
#
#   bench/terminal_bench.sh            # builds a Release formhost in build-bench-terminal/
#
# As root it installs Debian's dialog when it is missing; otherwise it asks for it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench-terminal}
runs=${RUNS:-11}
export TERM=xterm-256color LANG=C.UTF-8
unset NO_COLOR

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFORMHOST_TESTS=OFF -DFORMHOST_BENCH=OFF > /dev/null
cmake --build "$build" --target formhost > /dev/null

if ! command -v dialog > /dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "dialog is missing; install it with: sudo apt-get install -y dialog" >&2
    exit 2
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends dialog > /dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
probe=$work/pty_probe
c++ -std=c++20 -O2 -o "$probe" "$root/bench/pty_probe.cpp" -lutil

# Both start on 10/30/1994: Right stays in October, the next Right crosses into November,
# Enter takes the date and ends the program. dialog starts with its OK button focused: four
# Tabs (not counted) take it to its day grid.
right='\eOC'
tab='\t'
enter='\r'
quiet_ms=250

run_formhost() {
  "$probe" 80 24 "$quiet_ms" "$right" "$right" "$enter" -- \
    "$build/bin/formhost" --today 10/30/1994 --windows-dir "$work" calendar |
    sed 's/^key1_/inside_/; s/^key2_/across_/'
}
run_dialog() {
  "$probe" 80 24 "$quiet_ms" "$tab" "$tab" "$tab" "$tab" "$right" "$right" "$enter" -- \
    dialog --stdout --calendar "Pick a date" 0 0 30 10 1994 |
    sed 's/^key5_/inside_/; s/^key6_/across_/'
}

# The median of one figure over the runs of one program.
median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

measure() {
  local name=$1 out=$work/$1.txt
  : > "$out"
  for _ in $(seq "$runs"); do "run_$name" >> "$out"; done
  if grep -q '^exit [^0]' "$out"; then
    echo "$name did not end with status 0:" >&2
    grep '^exit' "$out" | sort | uniq -c >&2
    exit 1
  fi
  for key in first_screen_ms first_screen_bytes inside_bytes across_bytes peak_rss_kb; do
    printf '%s %s %s\n' "$name" "$key" "$(awk -v k="$key" '$1 == k { print $2 }' "$out" | median)"
  done
}

{ measure formhost; measure dialog; } > "$work/figures"

figure() { awk -v p="$1" -v k="$2" '$1 == p && $2 == k { print $3 }' "$work/figures"; }

echo "medians of $runs runs, 80 x 24 pseudo-terminal, TERM=$TERM"
printf '| %-38s | %10s | %10s |\n' "figure" "formhost" "dialog"
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..40})" "$(printf -- '-%.0s' {1..12})" "$(printf -- '-%.0s' {1..12})"
row() { printf '| %-38s | %10s | %10s |\n' "$1" "$(figure formhost "$2")" "$(figure dialog "$2")"; }
row "first complete screen (ms)" first_screen_ms
row "bytes of the first screen" first_screen_bytes
row "bytes for Right inside the month" inside_bytes
row "bytes for Right across a month" across_bytes
row "peak memory (max RSS, KiB)" peak_rss_kb
echo "dialog: $(dialog --version 2>&1 | head -n 1)"
