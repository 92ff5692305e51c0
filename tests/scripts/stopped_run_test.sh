#!/usr/bin/env bash
# stopped_run_test.sh SOURCE: scripts/test that cannot install its packages stops, says why and
# prints no count of tests, which would read as a clean run; it leaves no scratch directory. The
# package tools are stand-ins that find every package missing and fail to install any. As root
# it is apt-get that fails; as a user who is not root, scripts/test says that it installed
# nothing (scripts/deps only printed the line to run as root). Run as root, this test checks both.
set -euo pipefail
. "$(dirname "$0")/as_user.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
mkdir "$scratch/bin" "$scratch/clone"
cp -r "$1/scripts" "$1/CMakePresets.json" "$scratch/clone/"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get: stand-in refuses" >&2\nexit 100\n' >"$scratch/bin/apt-get"
chmod +x "$scratch/bin/"*
chmod -R a+rX "$scratch"

# stopped RUNNER WHY: scripts/test run by RUNNER stops with the line "scripts/test: stopped
# while WHY".
stopped() {
  local tmp=$scratch/tmp-$1 out=$scratch/out-$1 status=0
  mkdir -m 1777 "$tmp"
  $1 env PATH="$scratch/bin:$PATH" TMPDIR="$tmp" "$scratch/clone/scripts/test" >"$out" 2>&1 ||
    status=$?
  fail() {
    echo "$1 ($RUNNER); its output:" >&2
    cat "$out" >&2
    exit 1
  }
  RUNNER=$1
  [[ $status -ne 0 ]] || fail "scripts/test went on without its packages"
  grep -qxF "scripts/test: stopped while $2" "$out" || fail "scripts/test did not say why it stopped"
  if grep -q '^tests: ' "$out"; then fail "a stopped scripts/test printed a count"; fi
  [[ -z $(ls -A "$tmp") ]] || fail "scripts/test left its scratch directory behind"
}
nothing="checking the packages: some are missing, and nothing was installed (run the line above as root)"
if [[ $(id -u) -eq 0 ]]; then
  stopped command "installing the packages"
fi
stopped as_user "$nothing"
