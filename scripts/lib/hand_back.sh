#!/usr/bin/env bash
# hand_back.sh DIR: gives DIR and everything in it to the owner of the directory it lies in,
# when that is not root. A root run of scripts/package (the chroot check needs root) in another
# user's clone so leaves nothing there that the user's own runs cannot replace.
set -euo pipefail
dir=$1
[[ -d $dir ]] || exit 0
owner=$(stat -c %u:%g "$(dirname "$dir")")
[[ $owner == 0:0 ]] || chown -R "$owner" "$dir"
