#!/usr/bin/env bash
# bench/window_bench.sh [BUILD_DIR] [ROUNDS]: formhost's calendar window against yad's and
# zenity's, each run on an Xvfb of its own, bare and under openbox: start to first painted
# window, key to repainted window, peak memory; medians of interleaved rounds. Installs yad,
# zenity and openbox for this comparison only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${2:-10}
peers=()
for p in yad zenity openbox; do command -v "$p" >/dev/null || peers+=("$p"); done
if [ ${#peers[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "the comparison needs: sudo apt-get install -y ${peers[*]}" >&2
    exit 2
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${peers[@]}" >&2
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Whatever the programs keep for a session stays in the scratch directory.
HOME=$scratch XDG_RUNTIME_DIR=$scratch TMPDIR=$scratch /usr/bin/python3 "$root/bench/window_bench.py" "$build/bin/formhost" "$rounds"
