#!/usr/bin/env bash
# start_order.sh FORMHOST: the code a start runs lies at the front of formhost, in its own
# section: the screen's paint (one of the functions app/start_functions.txt lists) is inside it.
set -euo pipefail
read -r start size < <(readelf -SW "$1" |
  awk '{ sub(/^ *\[ *[0-9]+\] */, "") } $1 == ".text.start" { print $3, $5 }') || true
[ -n "${start:-}" ] || { echo "$1 has no .text.start section" >&2; exit 1; }
paint=$(nm "$1" | awk '$3 == "_ZN8terminal6Screen5paintERKN4host7DesktopERKNS_10StatusTextE" { print $1 }')
[ -n "$paint" ] || { echo "$1 has no terminal::Screen::paint" >&2; exit 1; }
if ((16#$paint < 16#$start || 16#$paint >= 16#$start + 16#$size)); then
  echo "terminal::Screen::paint lies outside .text.start" >&2
  exit 1
fi
