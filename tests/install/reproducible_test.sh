#!/usr/bin/env bash
# reproducible_test.sh SOURCE: the Debian packages built twice from the same tree, as
# scripts/package builds them (the preset "package", SOURCE_DATE_EPOCH set), in two build
# directories of different paths, are the same bytes.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || echo 946684800)
export SOURCE_DATE_EPOCH
for dir in "$scratch/one" "$scratch/a longer/second build"; do
  (cd "$source_dir" && cmake --preset package -B "$dir" >/dev/null)
  cmake --build "$dir" >/dev/null
  (cd "$dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log" >&2; exit 1; }
done
status=0 debs=("$scratch/one"/*.deb)
for deb in "${debs[@]}"; do
  again="$scratch/a longer/second build/${deb##*/}"
  if ! cmp -s "$deb" "$again"; then
    status=1
    echo "${deb##*/} differs between the two builds:" >&2
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$again") >&2 || true
  fi
done
[[ $status -eq 0 ]] && echo "${#debs[@]} packages, the same bytes in both builds"
exit $status
