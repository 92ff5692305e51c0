#!/usr/bin/env bash
# test_count_test.sh SOURCE: the closing count of scripts/test on a small ctest project of its
# own, run as a user who is not root, as a newcomer runs it: the tests that need root skip
# themselves (as the trust tests do), and the count shows them as skipped, in groups named by
# their reason above it, not as passed; a failed test and one ctest cannot start count as failed.
set -euo pipefail
source_dir=$1
. "$(dirname "$0")/as_user.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
mkdir "$scratch/project"
cat >"$scratch/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(counted NONE)
enable_testing()
add_test(NAME runs COMMAND true)
add_test(NAME fails COMMAND false)
add_test(NAME cannot_start COMMAND /nonexistent/program)
# A script's skip: status 77 after its reason.
add_test(NAME as_another_user COMMAND sh -c
  "[ $(id -u) -eq 0 ] && exit 0; echo 'needs root, to act as another user'; exit 77")
set_tests_properties(as_another_user PROPERTIES SKIP_RETURN_CODE 77)
# GoogleTest's skip, as gtest_discover_tests reads it.
add_test(NAME Trust.OtherGroup COMMAND sh -c
  "[ $(id -u) -eq 0 ] && exit 0; printf 'trust_test.cpp:98: Skipped\\nonly root can give a directory to another group\\n\\n[  SKIPPED ] Trust.OtherGroup (0 ms)\\n'")
set_tests_properties(Trust.OtherGroup PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
CMAKE
cmake -S "$scratch/project" -B "$scratch/build" >/dev/null
chmod -R a+rwX "$scratch/build"
as_user ctest --test-dir "$scratch/build" --output-junit "$scratch/build/results.xml" >/dev/null 2>&1 || true
status=0
got=$(python3 "$source_dir/scripts/lib/test_count.py" "$scratch/build/results.xml" "$scratch/absent.xml" \
  2>"$scratch/err") || status=$?
want="skipped 1: needs root, to act as another user (as_another_user)
skipped 1: only root can give a directory to another group (Trust.OtherGroup)
tests: 1 passed, 3 failed, 2 skipped"
if [[ $got != "$want" || $status -ne 1 ]]; then
  printf 'the count, status %s: want\n%s\ngot\n%s\n' "$status" "$want" "$got" >&2
  exit 1
fi
grep -q "^no test results in $scratch/absent.xml" "$scratch/err" ||
  { echo "a missing results file was not named" >&2; exit 1; }
