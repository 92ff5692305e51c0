#!/usr/bin/env bash
# runtime.sh FORMHOST MODULE...: formhost carries the host and the C++ runtime in itself and maps
# no C++ runtime, maths library or host library at its start (nor curses' libraries when
# FORMHOST_STATIC_CURSES=1); its modules link none of these either, so a process never holds
# two C++ runtimes or two hosts.
set -euo pipefail
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }
own='libstdc\+\+|libm|libgcc_s|libfhost'
[ "${FORMHOST_STATIC_CURSES:-0}" = 1 ] && own="$own|libncursesw|libtinfo"
bad=0
if needed "$1" | grep -E "^($own)\.so"; then
  echo "$1 maps these at its start" >&2
  bad=1
fi
shift
for module in "$@"; do
  if needed "$module" | grep -E '^(libstdc\+\+|libfhost)\.so'; then
    echo "$module links its own copy of these" >&2
    bad=1
  fi
done
exit $bad
