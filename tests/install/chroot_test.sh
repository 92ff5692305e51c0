#!/usr/bin/env bash
# chroot_test.sh DIR [ROOT]: installs DIR/formhost_*.deb (and libfhost1_*.deb, which it needs)
# with apt-get into a clean Debian (a debootstrap minbase root made in ROOT, or in a scratch
# directory that is removed after), runs the installed formhost, then purges both packages and
# checks that nothing of them is left.
# Needs root and the network; about a minute and a half.
set -euo pipefail
dir=$(cd "$1" && pwd)
debs=("$dir"/formhost_*.deb "$dir"/libfhost1_*.deb)
for deb in "${debs[@]}"; do [[ -f $deb ]] || { echo "no $deb" >&2; exit 1; }; done
[[ $(id -u) -eq 0 ]] || { echo "the chroot test needs root" >&2; exit 2; }
root=${2:-}
if [[ -z $root ]]; then
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  # A root directory as every system has it: apt's download user, _apt, must reach /tmp in it.
  chmod 755 "$root"
fi
if [[ ! -x $root/usr/bin/apt-get ]]; then
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  debootstrap --variant=minbase "$suite" "$root" http://deb.debian.org/debian >/dev/null
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "${debs[@]}" "$root/tmp/"
chroot "$root" /bin/sh -eu -c '
  export DEBIAN_FRONTEND=noninteractive HOME=/tmp
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends /tmp/'"${debs[0]##*/}"' /tmp/'"${debs[1]##*/}"' >/tmp/apt.log 2>&1 ||
    { cat /tmp/apt.log >&2; exit 1; }
  grep "^W: " /tmp/apt.log >&2 || true
  formhost --version
  printf "click \"Calendar V3.1\" btDONE\n" | formhost --headless --today 10/21/1994 calendar |
    grep -qx "result \"10/21/1994\""
  apt-get purge -y -qq formhost libfhost1 >/tmp/apt.log 2>&1 || { cat /tmp/apt.log >&2; exit 1; }
  ! dpkg -s formhost >/dev/null 2>&1
  ! dpkg -s libfhost1 >/dev/null 2>&1
  for f in /usr/bin/formhost /usr/lib/formhost /usr/lib/libfhost.so.1 /usr/share/doc/formhost \
    /usr/share/doc/libfhost1; do
    if [ -e "$f" ]; then echo "left after purge: $f" >&2; exit 1; fi
  done
  rm -f /tmp/*.deb /tmp/apt.log
'
echo "installed with apt-get in a clean $(. /etc/os-release && echo "$VERSION_CODENAME") root, ran, purged"
