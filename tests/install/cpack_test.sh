#!/usr/bin/env bash
# cpack_test.sh BUILD SOURCE: makes the Debian packages of BUILD in a scratch directory and checks
# them (package_test.sh).
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$1/CPackConfig.cmake" -G DEB -B "$scratch" >/dev/null 2>"$scratch/cpack.log" ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
# Packaging prints no warning (CPack's about the modules' missing soname, above all).
if grep -q 'Warning' "$scratch/cpack.log"; then
  cat "$scratch/cpack.log" >&2
  exit 1
fi
"$2/tests/install/package_test.sh" "$scratch" "$2"
