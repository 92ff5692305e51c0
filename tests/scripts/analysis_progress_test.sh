#!/usr/bin/env bash
# analysis_progress_test.sh SOURCE: the clang-tidy step says how far it has got while it runs,
# at most once per interval, and ends with its summary line. A stand-in clang-tidy takes a fixed
# time per source, on a project of four sources.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
project=$scratch/project build=$scratch/build
mkdir -p "$scratch/bin" "$project/host" "$build"
cat >"$scratch/bin/clang-tidy" <<'TIDY'
#!/bin/sh
[ "$1" = --version ] && { echo "stand-in clang-tidy"; exit 0; }
sleep "$TIDY_STAND_IN_SECONDS"
TIDY
chmod +x "$scratch/bin/clang-tidy"
entries=()
for n in 1 2 3 4; do
  echo "int f$n();" >"$project/host/s$n.cpp"
  entries+=("{\"directory\": \"$project\", \"file\": \"host/s$n.cpp\", \"command\": \"c++ -c host/s$n.cpp\"}")
done
(IFS=,; echo "[${entries[*]}]") >"$build/compile_commands.json"

# SECONDS_PER_SOURCE INTERVAL: the analysis's output, every source analysed, one at a time.
analyse() {
  PATH="$scratch/bin:$PATH" CI=true TIDY_STAND_IN_SECONDS=$1 TIDY_PROGRESS_SECONDS=$2 \
    python3 "$SOURCE_DIR/scripts/lib/tidy.py" "$project" "$build" 1
}
SOURCE_DIR=$1
summary="clang-tidy: 4 of 4 sources analysed, 0 unchanged since a clean analysis"

# Each source takes longer than the interval: a line after each but the last.
want=$(printf 'clang-tidy: %s of 4 sources analysed so far\n' 1 2 3; echo "$summary")
got=$(analyse 0.2 0.1)
[[ $got == "$want" ]] || { printf 'progress every source: want\n%s\ngot\n%s\n' "$want" "$got" >&2; exit 1; }

# All of it within the interval: the summary alone.
got=$(analyse 0 30)
[[ $got == "$summary" ]] || { printf 'no progress within the interval: got\n%s\n' "$got" >&2; exit 1; }
