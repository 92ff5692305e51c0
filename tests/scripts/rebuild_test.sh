#!/usr/bin/env bash
# rebuild_test.sh BUILD SOURCE: configures BUILD again as scripts/build does and asks ninja what
# a build would do now; with nothing changed since the last build that is nothing.
set -euo pipefail
cmake -S "$2" -B "$1" >/dev/null
plan=$(cmake --build "$1" -- -n -d explain 2>&1)
if [[ $(tail -n 1 <<<"$plan") != "ninja: no work to do." ]]; then
  echo "a build after configuring again, with nothing changed, would still do this:" >&2
  head -n 40 <<<"$plan" >&2
  exit 1
fi
