#!/usr/bin/env bash
# package_test.sh DIR SOURCE: checks the Debian packages in DIR: what each holds and does not
# hold, what each depends on (the terminal picker not on Qt), that the extracted formhost runs
# with its own modules and, without formhost-window, names that package when windows are asked
# for, and that lintian finds nothing to warn about.
set -euo pipefail
dir=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

deb() {
  local found=("$dir"/"$1"_*.deb)
  [[ -f ${found[0]} ]] || { echo "no package $1 in $dir" >&2; exit 1; }
  echo "${found[0]}"
}
lib=$(deb libfhost1)
main=$(deb formhost)
dev=$(deb formhost-dev)
window=$(deb formhost-window)

# has DEB PATH... / lacks DEB PATTERN...: the package's file list (dpkg-deb --contents).
has() {
  local list=$scratch/list p
  dpkg-deb --contents "$1" | awk '{print $6}' >"$list"
  shift
  for p; do grep -qx "./$p" "$list" || { echo "${p} missing" >&2; exit 1; }; done
}
lacks() {
  local list=$scratch/list p
  dpkg-deb --contents "$1" | awk '{print $6}' >"$list"
  shift
  for p; do
    if grep -E "$p" "$list"; then echo "unexpected in the package: $p" >&2; exit 1; fi
  done
}
has "$lib" usr/lib/libfhost.so.1 usr/share/doc/libfhost1/copyright \
  usr/share/doc/libfhost1/changelog.Debian.gz
lacks "$lib" 'bin/|formhost/|libfhost\.so$'
has "$main" usr/bin/formhost usr/lib/formhost/calendar.so \
  usr/lib/formhost/twindate.so usr/lib/formhost/formhost_image.so \
  usr/lib/formhost/formhost_shaping.so \
  usr/share/man/man1/formhost.1.gz usr/share/bash-completion/completions/formhost \
  usr/share/applications/formhost.desktop usr/share/icons/hicolor/48x48/apps/formhost.png \
  usr/share/doc/formhost/copyright usr/share/doc/formhost/changelog.Debian.gz
lacks "$main" 'formhost_window' '/include/' 'libfhost' 'probe|noform|_test'
has "$dev" usr/include/formhost/host/design.hpp usr/include/formhost/host/keys.hpp \
  usr/lib/libfhost.so usr/lib/cmake/formhost/formhostConfig.cmake usr/lib/pkgconfig/formhost.pc \
  usr/share/doc/formhost/writing-forms.md usr/share/doc/formhost/examples/week_picker/week_picker.cpp \
  usr/share/doc/formhost-dev/copyright usr/share/doc/formhost-dev/changelog.Debian.gz
has "$window" usr/lib/formhost/formhost_window.so
lacks "$window" 'bin/|libfhost|applications/'

if dpkg-deb -f "$main" Depends | grep -i qt; then
  echo "the formhost package depends on Qt" >&2
  exit 1
fi
version=$(dpkg-deb -f "$main" Version)
# depends DEB FIELD TEXT: the field of the package's control file holds TEXT.
depends() {
  dpkg-deb -f "$1" "$2" | grep -qF "$3" || { echo "${1##*/}: no $3 in its $2" >&2; exit 1; }
}
depends "$main" Depends "libfhost1 (= $version)"
depends "$main" Recommends bash-completion
depends "$main" Suggests formhost-window
depends "$window" Depends "formhost (= $version)"
depends "$dev" Depends "libfhost1 (= $version)"
# The shlibs file names libfhost alone: the modules are no libraries to link against. ldconfig
# runs by the trigger, from no maintainer script.
shlibs=$(dpkg-deb --info "$lib" shlibs)
[[ $shlibs == "libfhost 1 libfhost1 (= $version)" ]] ||
  { echo "unexpected shlibs: $shlibs" >&2; exit 1; }
[[ $(dpkg-deb --info "$lib" triggers) == "activate-noawait ldconfig" ]]
for d in "$lib" "$main" "$dev" "$window"; do
  if dpkg-deb --info "$d" postinst >/dev/null 2>&1 || dpkg-deb --info "$d" postrm >/dev/null 2>&1; then
    echo "${d##*/} has a maintainer script" >&2
    exit 1
  fi
done

# The extracted programs run from where they landed, with their own modules; without
# formhost-window, asking for windows names the package that brings them.
dpkg-deb -x "$lib" "$scratch/root"
dpkg-deb -x "$main" "$scratch/root"
[[ "$("$scratch/root/usr/bin/formhost" --version)" == "formhost ${version%-*}" ]]
refusal=$("$scratch/root/usr/bin/formhost" --window --windows-dir "$scratch/w" calendar 2>&1) || true
grep -q 'windows are not available (.*); the package formhost-window brings them' <<<"$refusal" ||
  { echo "without formhost-window, --window said: $refusal" >&2; exit 1; }
dpkg-deb -x "$window" "$scratch/root"
"$source/tests/install/runpath.sh" "$scratch/root/usr" >/dev/null
printf 'click "Calendar V3.1" btDONE\n' |
  "$scratch/root/usr/bin/formhost" --headless --today 10/21/1994 --windows-dir "$scratch/w" \
    calendar | grep -qx 'result "10/21/1994"'

# lintian finds nothing to warn about (its notes, I:, are not asked for). It leaves files of its
# own in TMPDIR.
status=0
report=$(TMPDIR=$scratch lintian --fail-on warning --suppress-tags initial-upload-closes-no-bugs \
  "$lib" "$main" "$dev" "$window" 2>&1) || status=$?
grep -v 'root privileges' <<<"$report" || true
[[ $status -eq 0 ]] || { echo "lintian warns" >&2; exit 1; }
for d in "$lib" "$main" "$dev" "$window"; do
  printf '%s: %s bytes, %s KiB installed\n' "${d##*/}" "$(stat -c %s "$d")" \
    "$(dpkg-deb -f "$d" Installed-Size)"
done
