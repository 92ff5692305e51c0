#!/usr/bin/env bash
# stopped_run_test.sh SOURCE: scripts/test that cannot install its packages stops, says why and
# prints no count of tests, which would read as a clean run; it leaves no scratch directory.
# The package tools are stand-ins that find every package missing and fail to install any.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin" "$scratch/tmp"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get: stand-in refuses" >&2\nexit 100\n' >"$scratch/bin/apt-get"
chmod +x "$scratch/bin/"*

status=0
PATH="$scratch/bin:$PATH" TMPDIR="$scratch/tmp" "$1/scripts/test" >"$scratch/out" 2>&1 ||
  status=$?
fail() {
  echo "$1; its output:" >&2
  cat "$scratch/out" >&2
  exit 1
}
[[ $status -ne 0 ]] || fail "scripts/test went on without its packages"
grep -q '^scripts/test: stopped while installing the packages$' "$scratch/out" ||
  fail "scripts/test did not say why it stopped"
if grep -q '^tests: ' "$scratch/out"; then fail "a stopped scripts/test printed a count"; fi
[[ -z $(ls -A "$scratch/tmp") ]] || fail "scripts/test left its scratch directory behind"
