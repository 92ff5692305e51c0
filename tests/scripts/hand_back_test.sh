#!/usr/bin/env bash
# hand_back_test.sh SOURCE: what scripts/package builds as root in another user's clone goes back
# to that user, however deep; in a directory of root's own, it stays root's. Needs root (skips
# with 77 otherwise).
set -euo pipefail
[[ $(id -u) -eq 0 ]] || { echo "needs root to make files of root's"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
user=65534:65534  # nobody
# CLONE_OWNER: a clone owned by that, holding a build directory of root's files.
clone_with_build() {
  mkdir -p "$scratch/$1/build-package/_CPack_Packages/deb"
  touch "$scratch/$1/build-package/formhost.deb" "$scratch/$1/build-package/_CPack_Packages/deb/x"
  chown "$2" "$scratch/$1"
}
owners() { find "$scratch/$1/build-package" -printf '%U:%G\n' | sort -u; }

clone_with_build user "$user"
"$1/scripts/lib/hand_back.sh" "$scratch/user/build-package"
[[ $(owners user) == "$user" ]] || { echo "not handed back: $(owners user)" >&2; exit 1; }

clone_with_build root 0:0
"$1/scripts/lib/hand_back.sh" "$scratch/root/build-package"
[[ $(owners root) == 0:0 ]] || { echo "root's own clone changed hands: $(owners root)" >&2; exit 1; }
