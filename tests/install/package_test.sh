#!/usr/bin/env bash
# package_test.sh DIR SOURCE: checks the Debian packages in DIR: what each holds and does not
# hold, that the terminal picker does not depend on Qt, that the extracted formhost runs with its
# own modules, and that lintian finds no error.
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
has "$main" usr/bin/formhost usr/lib/libfhost.so.1 usr/lib/formhost/calendar.so \
  usr/lib/formhost/twindate.so usr/lib/formhost/formhost_image.so \
  usr/share/man/man1/formhost.1.gz usr/share/bash-completion/completions/formhost \
  usr/share/doc/formhost/copyright usr/share/doc/formhost/changelog.Debian.gz
lacks "$main" 'formhost_window' '/include/' 'libfhost\.so$' 'probe|noform|_test'
has "$dev" usr/include/formhost/host/design.hpp usr/include/formhost/host/keys.hpp \
  usr/lib/libfhost.so usr/lib/cmake/formhost/formhostConfig.cmake usr/lib/pkgconfig/formhost.pc \
  usr/share/doc/formhost/writing-forms.md usr/share/doc/formhost/examples/week_picker/week_picker.cpp \
  usr/share/doc/formhost-dev/copyright usr/share/doc/formhost-dev/changelog.Debian.gz
has "$window" usr/lib/formhost/formhost_window.so usr/share/applications/formhost.desktop \
  usr/share/icons/hicolor/48x48/apps/formhost.png
lacks "$window" 'bin/|libfhost'

if dpkg-deb -f "$main" Depends | grep -i qt; then
  echo "the formhost package depends on Qt" >&2
  exit 1
fi
dpkg-deb -f "$window" Depends | grep -q 'formhost (= '
version=$(dpkg-deb -f "$main" Version)
# The shlibs file names libfhost alone: the modules are no libraries to link against.
shlibs=$(dpkg-deb --info "$main" shlibs)
[[ $shlibs == "libfhost 1 formhost (= $version)" ]] ||
  { echo "unexpected shlibs: $shlibs" >&2; exit 1; }

# The extracted programs run from where they landed, with their own modules.
dpkg-deb -x "$main" "$scratch/root"
dpkg-deb -x "$window" "$scratch/root"
"$source/tests/install/runpath.sh" "$scratch/root/usr" >/dev/null
[[ "$("$scratch/root/usr/bin/formhost" --version)" == "formhost ${version%-*}" ]]
printf 'click "Calendar V3.1" btDONE\n' |
  "$scratch/root/usr/bin/formhost" --headless --today 10/21/1994 --windows-dir "$scratch/w" \
    calendar | grep -qx 'result "10/21/1994"'

# Errors fail; warnings are listed for the reader. lintian leaves files of its own in TMPDIR.
status=0
report=$(TMPDIR=$scratch lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs \
  "$main" "$dev" "$window" 2>&1) || status=$?
grep -v 'root privileges' <<<"$report" || true
[[ $status -eq 0 ]] || { echo "lintian reports errors" >&2; exit 1; }
for d in "$main" "$dev" "$window"; do
  printf '%s: %s bytes, %s KiB installed\n' "${d##*/}" "$(stat -c %s "$d")" \
    "$(dpkg-deb -f "$d" Installed-Size)"
done
