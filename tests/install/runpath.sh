#!/usr/bin/env bash
# runpath.sh DIR...: every program and library under the DIRs searches only paths relative to
# its own directory ($ORIGIN), so a copy or an install never looks into a build tree.
set -euo pipefail
checked=0
bad=0
while IFS= read -r -d '' f; do
  head -c 4 "$f" | grep -q $'^\x7fELF' || continue
  checked=$((checked + 1))
  paths=$(readelf -d "$f" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
  IFS=: read -r -a entries <<<"$paths"
  for p in "${entries[@]}"; do
    if [[ $p != '$ORIGIN' && $p != '$ORIGIN/'* ]]; then
      echo "$f: searches $p" >&2
      bad=1
    fi
  done
done < <(find "$@" -type f \( -perm -u+x -o -name '*.so*' \) -print0)
[[ $checked -gt 0 ]] || { echo "no program or library under $*" >&2; exit 1; }
[[ $bad -eq 0 ]] || exit 1
echo "$checked files, every RUNPATH entry relative to \$ORIGIN"
