#!/usr/bin/env bash
# design_rows_test.sh INCLUDE_DIR: a design's mistakes that the compiler stops, with g++ and
# clang++. compile/design_rows.cpp is sound as CASE 0 and compiles without a warning under
# -Wall -Wextra -Wpedantic -Wshadow -Wconversion; each case below makes one row name a member
# it may not, and the compiler's error says which kind of row and points at the design (clang++
# at the row's own line, g++ at the design's end). A standard older than C++20 stops at one
# #error, the form's own code never compiled.
set -euo pipefail
include=$1
here=$(cd "$(dirname "$0")" && pwd)
design=$here/compile/design_rows.cpp
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
warnings=(-Wall -Wextra -Wpedantic -Wshadow -Wconversion)

# case | standard | what the error says
cases=(
  "1|c++20|a method row (host::MethodRow) names a method of a class other than the form's"
  "2|c++20|a custom method row (host::CustomMethodRow) names a method of a class other than the form's"
  "3|c++20|a variable row (host::VariableRow) names a member of a class other than the form's"
  "4|c++20|a variable row (host::VariableRow) names a member that is no host::Logical, host::String or host::FormHandle"
  "0|c++17|formhost needs C++20"
)

# shellcheck source=tests/support/compilers.sh
source "$here/../support/compilers.sh"

failed=0
compile() { # CXX STANDARD CASE: the compiler's words in $scratch/out; its status
  "$1" -std="$2" "${warnings[@]}" -I"$include" -DCASE="$3" -fsyntax-only "$design" \
    >"$scratch/out" 2>&1
}
for cxx in "${compilers[@]}"; do
  if ! compile "$cxx" c++20 0 || [[ -s $scratch/out ]]; then
    echo "$cxx: the sound design does not compile without a word:" >&2
    cat "$scratch/out" >&2
    failed=1
  fi
  for c in "${cases[@]}"; do
    IFS='|' read -r number standard said <<<"$c"
    if compile "$cxx" "$standard" "$number"; then
      echo "$cxx: case $number ($said) compiled" >&2
      failed=1
      continue
    fi
    if ! grep -qF "$said" "$scratch/out"; then
      echo "$cxx: case $number does not say \"$said\":" >&2
      cat "$scratch/out" >&2
      failed=1
    elif [[ $number -eq 0 ]]; then
      # The #error, then the stop: no error from the form's own code.
      if [[ $(grep -c ': error:' "$scratch/out") -ne 1 ]] || ! grep -q '#error\|: error: "' "$scratch/out" ||
        grep -q 'design_rows.cpp:[0-9]*:[0-9]*: error' "$scratch/out"; then
        echo "$cxx: $standard gives more than the one #error:" >&2
        cat "$scratch/out" >&2
        failed=1
      fi
    else
      row=$(grep -n "the row of CASE $number\$" "$design" | cut -d: -f1)
      first=$(grep -n 'host::FormDesign<Mine>{' "$design" | cut -d: -f1)
      last=$(awk -v from="$first" 'NR > from && /^    };$/ { print NR; exit }' "$design")
      at=$(grep -o 'design_rows.cpp:[0-9]*:' "$scratch/out" | cut -d: -f2 | sort -un)
      # clang++ names the row's line; g++ the end of the design that holds it.
      if ! grep -qx "$row" <<<"$at" && { [[ $cxx != g++ ]] || ! grep -qx "$last" <<<"$at"; }; then
        echo "$cxx: case $number points neither at line $row, its row, nor at $last:" >&2
        cat "$scratch/out" >&2
        failed=1
      fi
    fi
  done
done
[[ $failed -eq 0 ]] && echo "${#compilers[@]} compilers: the sound design compiles quietly, each mistaken row stops the compiler naming it"
exit $failed
