# shellcheck shell=bash
# Sourced by the benchmarks: another process holds every shared library the measured programs
# map, resident, for the whole run, as the other programs of a desktop do, so that PSS counts a
# program's share of them. Libraries of the build itself are the program's own and not held.
#
#   hold_libraries WORK BUILD PROGRAM...
#
# builds bench/pss_holder.c into WORK, starts it, waits until it holds them all, and sets the
# EXIT trap to end it and remove WORK; a holder that fails ends the benchmark with status 1.
hold_libraries() {
  local work=$1 build=$2 shared
  shift 2
  cc -O2 -o "$work/holder" "$(dirname "${BASH_SOURCE[0]}")/pss_holder.c" -ldl
  shared=$(ldd "$@" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | grep -v "^$build/" | sort -u)
  # shellcheck disable=SC2086 # one library a word
  "$work/holder" "$work/held" $shared &
  holder=$!
  # shellcheck disable=SC2064 # the names are fixed now, the trap runs at the end
  trap "kill $holder 2> /dev/null; rm -rf '$work'" EXIT
  while [ ! -e "$work/held" ]; do
    kill -0 "$holder" 2> /dev/null || { echo "the library holder failed" >&2; exit 1; }
    sleep 0.05
  done
}
