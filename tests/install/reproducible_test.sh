#!/usr/bin/env bash
# reproducible_test.sh SOURCE ONE TWO: the Debian packages built from the same tree in two build
# directories of different paths, ONE and TWO, as scripts/package builds them (the preset
# "package", SOURCE_DATE_EPOCH set), are the same bytes. The two directories are kept between
# runs, so a run after the first builds only what changed.
set -euo pipefail
source_dir=$1
builds=("$2" "$3")
SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || echo 946684800)
export SOURCE_DATE_EPOCH
for dir in "${builds[@]}"; do
  (cd "$source_dir" && cmake --preset package -B "$dir" >/dev/null)
  cmake --build "$dir" >/dev/null
  rm -f "$dir"/*.deb
  (cd "$dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log" >&2; exit 1; }
done
status=0 debs=("${builds[0]}"/*.deb)
for deb in "${debs[@]}"; do
  again="${builds[1]}/${deb##*/}"
  if ! cmp -s "$deb" "$again"; then
    status=1
    echo "${deb##*/} differs between the two builds:" >&2
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$again") >&2 || true
  fi
done
[[ $status -eq 0 ]] && echo "${#debs[@]} packages, the same bytes in both builds"
exit $status
