#!/usr/bin/env bash
# formhost's calendar window beside yad's and zenity's, in interleaved rounds, on a running
# desktop (one X server, session bus and openbox kept warm for every run, as a person has them)
# and fresh (all three new for each run): start to first painted window, key to repainted
# window, Esc to the window gone and to the program's end, resident memory (RSS), proportional
# memory (PSS) and private dirty pages at the settled window, peak memory. Memory is counted as
# a desktop has it, while another process holds every shared library of the three programs
# mapped and resident. Every figure is the median over the rounds, every ratio the median of the
# rounds' own ratios; it ends with the goals on the running desktop, each a ratio, met or missed.
#
#   bench/window_bench.sh                 # builds Release in build-bench-window/ (BUILD_DIR=...)
#   ROUNDS=13 README_UPDATE=1 bench/window_bench.sh   # and writes its figures into docs/performance.md
#
# Needs Xvfb, openbox, dbus-daemon, yad and zenity (scripts/deps test).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/hold_libraries.sh"
build=${BUILD_DIR:-$root/build-bench-window}
rounds=${ROUNDS:-13}

for tool in Xvfb openbox dbus-daemon yad zenity xprop; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is missing: scripts/deps test installs it" >&2
    exit 2
  fi
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORMHOST_TESTS=OFF \
  -DFORMHOST_BENCH=OFF > /dev/null
cmake --build "$build" -j "${JOBS:-8}" --target formhost formhost_window calendar > /dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hold_libraries "$work" "$build" "$build/bin/formhost" "$build"/lib/formhost/*.so \
  "$(command -v yad)" "$(command -v zenity)"

mkdir "$work/home"
# Whatever the programs keep for a session stays in the scratch directory.
HOME=$work/home XDG_RUNTIME_DIR=$work/home XDG_CONFIG_HOME=$work/home TMPDIR=$work \
  /usr/bin/python3 "$root/bench/window_bench.py" "$build/bin/formhost" "$rounds" \
  "$work/block.md"
cat "$work/block.md"

# README_UPDATE=1: the figures between the two marker lines of docs/performance.md become this
# run's.
if [ "${README_UPDATE:-0}" = 1 ]; then
  readme=$root/docs/performance.md
  awk -v block="$work/block.md" '
    /^<!-- window_bench: figures -->$/ { print; while ((getline l < block) > 0) print l; skip = 1; next }
    /^<!-- window_bench: end -->$/ { skip = 0 }
    !skip { print }' "$readme" > "$work/performance.md"
  cp "$work/performance.md" "$readme"
fi
