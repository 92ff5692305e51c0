# shellcheck shell=bash
# Sourced by the tests that build with each C++ compiler of the machine: compilers=(...), the
# distinct compilers among g++, clang++-14 and clang++ (one name for each compiler, found by
# where its links lead), or the test fails at once when there is none.
compilers=()
_seen=" "
for _cxx in g++ clang++-14 clang++; do
  _path=$(command -v "$_cxx") || continue
  _real=$(readlink -f "$_path")
  [[ $_seen == *" $_real "* ]] && continue
  _seen="$_seen$_real " compilers+=("$_cxx")
done
[[ ${#compilers[@]} -ge 1 ]] || { echo "no C++ compiler" >&2; exit 1; }
