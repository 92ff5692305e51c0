#!/usr/bin/env bash
# runtime.sh PROGRAM MODULE...: formhost's code and its modules take the C++ runtime and the host from
# the system's shared libstdc++ and libfhost.so, as every C++ program does: none carries a copy
# of either or exports pieces of one, so a process holds one of each whatever else it loads.
set -euo pipefail
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }
# A few of the runtime's own symbols, and the host's: defined only in their libraries (a
# sanitizer's runtime in the program defines the exception calls it watches, so those are not
# among them).
copies='^(_ZNSt6locale7classicEv|_ZSt9terminatev|_ZN4host7Desktop[A-Za-z0-9_]*)$'
bad=0
for f in "$@"; do
  needed "$f" | grep -qx libstdc++.so.6 || { echo "$f does not link libstdc++.so.6" >&2; bad=1; }
  # A module that calls nothing of the host (the shaping module) needs no libfhost.
  if nm -D --undefined-only "$f" | grep -q ' _ZN[K]*4host' && ! needed "$f" | grep -qx libfhost.so.1; then
    echo "$f does not link libfhost.so.1" >&2
    bad=1
  fi
  if nm -D --defined-only "$f" | awk '{ print $NF }' | grep -E "$copies"; then
    echo "$f defines these itself" >&2
    bad=1
  fi
done
exit $bad
