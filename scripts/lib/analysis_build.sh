#!/usr/bin/env bash
# analysis_build.sh BUILD_DIR [NINJA OPTIONS...]: builds an analysis build directory (the preset "analyze", whose
# compiles run clang-tidy and cppcheck first) with ninja, going on past failures, and says what
# it analysed. Ninja decides which sources need it (their text, includes or flags changed since
# their last clean build); its plan, read first, gives the count. While it runs it says how far
# it has got at most every ANALYSIS_PROGRESS_SECONDS seconds (5 unless set), so that a long first
# run is seen to move; findings and failed commands are shown as they come; the last line counts
# the sources analysed and those unchanged since a clean analysis.
set -euo pipefail
dir=$1
shift
interval=${ANALYSIS_PROGRESS_SECONDS:-5}
# Ninja's status lines are marked so that they can be told from what the tools print.
export NINJA_STATUS='@analysis@ '
# With -v a status line shows its command: a compile through the analysers names --tidy=.
analysed() { grep -c -- '^@analysis@ .* --tidy=' || true; }

total=$(ninja -C "$dir" -t commands | grep -c -- '--tidy=' || true)
todo=$(ninja -C "$dir" -n -v | analysed)

done_=0 failed=0 last=$EPOCHREALTIME
while IFS= read -r line; do
  case $line in
    '@analysis@ '*' --tidy='*)
      done_=$((done_ + 1))
      now=$EPOCHREALTIME
      if [ "$done_" -lt "$todo" ] && awk -v a="$last" -v b="$now" -v i="$interval" 'BEGIN { exit !(b - a >= i) }'; then
        last=$now
        echo "analysis: $done_ of $todo sources analysed so far"
      fi
      ;;
    '@analysis@ '*) ;;
    'FAILED: '*)
      failed=$((failed + 1))
      echo "$line"
      ;;
    # clang-tidy's count of the diagnostics it read, nearly all of them in system headers.
    'ninja: build stopped'* | 'ninja: Entering directory'* | 'ninja: no work to do.' | [0-9]*' generated.') ;;
    *) echo "$line" ;;
  esac
done < <(ninja -C "$dir" -k 0 -v "$@" 2>&1 || true)

echo "analysis: $todo of $total sources analysed, $((total - todo)) unchanged since a clean analysis$(
  [ "$failed" -eq 0 ] || echo "; findings or failures in $failed")"
[ "$failed" -eq 0 ] && [ "$total" -gt 0 ]
