#!/usr/bin/env bash
# analysis_progress_test.sh SOURCE: the analysis build (scripts/lib/analysis_build.sh) on a
# project of four sources whose compiles go through a stand-in clang-tidy, as CMake's
# CMAKE_CXX_CLANG_TIDY runs it: it says how far it has got at most once per interval and ends
# with its count; a re-run analyses only the sources whose text, includes or flags changed; a
# finding fails the run, is shown, and that source is analysed again next time.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
project=$scratch/project build=$scratch/build
mkdir -p "$scratch/bin" "$project"
# Takes TIDY_STAND_IN_SECONDS; finds a fault in a source that says "fault".
cat >"$scratch/bin/clang-tidy" <<'TIDY'
#!/bin/sh
for a; do source=$a; done
sleep "${TIDY_STAND_IN_SECONDS:-0}"
if grep -q fault "$source"; then echo "$source:1:1: error: a fault [stand-in]"; exit 1; fi
exit 0
TIDY
chmod +x "$scratch/bin/clang-tidy"
echo 'inline int shared() { return 1; }' >"$project/shared.hpp"
for n in 1 2 3 4; do echo "int f$n() { return $n; }" >"$project/s$n.cpp"; done
echo '#include "shared.hpp"' >>"$project/s4.cpp"
cat >"$project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(analysed CXX)
set(CMAKE_CXX_CLANG_TIDY $scratch/bin/clang-tidy)
add_library(analysed OBJECT s1.cpp s2.cpp s3.cpp s4.cpp)
CMAKE
cmake -S "$project" -B "$build" -G Ninja >/dev/null

# analyse SECONDS_PER_SOURCE INTERVAL: the analysis's output, one source at a time.
analyse() {
  TIDY_STAND_IN_SECONDS=$1 ANALYSIS_PROGRESS_SECONDS=$2 "$SOURCE_DIR/scripts/lib/analysis_build.sh" \
    "$build" -j 1
}
SOURCE_DIR=$1
expect() { # WHAT WANT GOT
  [[ $3 == "$2" ]] || { printf '%s: want\n%s\ngot\n%s\n' "$1" "$2" "$3" >&2; exit 1; }
}

# Each source takes longer than the interval: a line after each but the last.
want=$(printf 'analysis: %s of 4 sources analysed so far\n' 1 2 3
  echo "analysis: 4 of 4 sources analysed, 0 unchanged since a clean analysis")
expect "progress every source" "$want" "$(analyse 0.3 0.1)"

# Nothing changed: nothing analysed. A header changed: the source that includes it alone.
expect "nothing changed" "analysis: 0 of 4 sources analysed, 4 unchanged since a clean analysis" \
  "$(analyse 0 30)"
echo '// changed' >>"$project/shared.hpp"
expect "a header changed" "analysis: 1 of 4 sources analysed, 3 unchanged since a clean analysis" \
  "$(analyse 0 30)"

# A finding: shown, the run fails, and the source stays to be analysed again.
echo '// a fault' >>"$project/s2.cpp"
status=0
got=$(analyse 0 30) || status=$?
[[ $status -ne 0 ]] || { echo "a finding did not fail the analysis" >&2; exit 1; }
grep -q "s2.cpp:1:1: error: a fault \[stand-in\]" <<<"$got" ||
  { printf 'the finding was not shown:\n%s\n' "$got" >&2; exit 1; }
expect "the count after a finding" \
  "analysis: 1 of 4 sources analysed, 3 unchanged since a clean analysis; findings or failures in 1" \
  "$(tail -n 1 <<<"$got")"
got=$(analyse 0 30) || true
expect "the source with the finding, again" \
  "analysis: 1 of 4 sources analysed, 3 unchanged since a clean analysis; findings or failures in 1" \
  "$(tail -n 1 <<<"$got")"
