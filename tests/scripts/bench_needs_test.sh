#!/usr/bin/env bash
# bench_needs_test.sh SOURCE: every program bench/terminal_bench.sh needs is in a package that
# scripts/deps test installs; and without one of them the benchmark stops at once, naming what
# is missing and scripts/deps, with a non-zero status, before it builds or measures anything.
set -euo pipefail
source_dir=$1
bench=$source_dir/bench/terminal_bench.sh
# The programs it checks for: the words of its line `for tool in ...; do`.
read -r -a tools < <(sed -n 's/^for tool in \(.*\); do$/\1/p' "$bench")
[[ ${#tools[@]} -gt 0 ]] || { echo "no list of needed programs in $bench" >&2; exit 1; }
listed=$("$source_dir/scripts/deps" --list test)
for tool in "${tools[@]}"; do
  path=$(command -v "$tool") || { echo "$tool is not installed here" >&2; exit 1; }
  package=$(dpkg -S "$(realpath "$path")" 2>/dev/null | head -n 1 | cut -d: -f1) ||
    package=
  grep -qx "$package" <<<"$listed" ||
    { echo "$tool comes from the package \"$package\", which scripts/deps test does not install" >&2; exit 1; }
done

# Without dialog: a PATH whose dialog is a directory entry that is not there.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
for p in /usr/bin/* /bin/*; do
  [[ ${p##*/} == dialog ]] || ln -sf "$p" "$scratch/bin/${p##*/}" 2>/dev/null || true
done
status=0
out=$(PATH=$scratch/bin BUILD_DIR=$scratch/build bash "$bench" 2>&1) || status=$?
[[ $status -ne 0 && $out == *"dialog is missing: scripts/deps test installs it"* && ! -e $scratch/build ]] ||
  { printf 'without dialog the benchmark gave status %s and said:\n%s\n' "$status" "$out" >&2; exit 1; }
