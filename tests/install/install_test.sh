#!/usr/bin/env bash
# install_test.sh BUILD SOURCE: installs BUILD into a scratch DESTDIR with prefix /usr and checks
# the installed tree: its layout, RUNPATH, the installed formhost with its own modules, every
# public header compiled alone, pkg-config, and the example form built against the install with
# its golden transcript, the week picker, which opens the installed calendar, the guide's booking
# form and the typed-date field.
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
usr=$root/usr

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

for f in bin/formhost lib/libfhost.so.1 lib/libfhost.so lib/formhost/calendar.so \
  lib/formhost/twindate.so lib/formhost/formhost_image.so lib/formhost/formhost_shaping.so \
  lib/formhost/formhost_window.so \
  include/formhost/host/design.hpp \
  lib/cmake/formhost/formhostConfig.cmake lib/cmake/formhost/formhostConfigVersion.cmake \
  lib/pkgconfig/formhost.pc share/man/man1/formhost.1.gz \
  share/bash-completion/completions/formhost include/formhost/host/keys.hpp \
  share/doc/formhost/writing-forms.md share/doc/formhost/examples/week_picker/week_picker.cpp \
  share/doc/formhost/examples/hello_form/hello.cpp share/applications/formhost.desktop \
  lib/formhost/datefield.so share/doc/formhost/examples/datefield/datefield.cpp \
  share/doc/formhost/examples/booking/booking.cpp \
  share/icons/hicolor/48x48/apps/formhost.png share/icons/hicolor/scalable/apps/formhost.svg; do
  [[ -e $usr/$f ]] || { echo "not installed: /usr/$f" >&2; exit 1; }
done
# Debian's own files belong to the packages, not to a plain install.
if find "$root" -name 'changelog.Debian*' -o -path '*/lintian/*' -o -name copyright | grep .; then
  echo "Debian files in a plain install" >&2
  exit 1
fi
if find "$root" -name 'probe.so' -o -name 'noform.so' -o -name '*_test' | grep .; then
  echo "test files installed" >&2
  exit 1
fi
[[ $(readelf -d "$usr/lib/libfhost.so.1" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p') == libfhost.so.1 ]]
"$source/tests/install/runpath.sh" "$usr" >/dev/null

# The installed program, from a directory of its own, finds its forms beside it.
cd "$scratch"
"$usr/bin/formhost" --version
printf 'snapshot "Calendar V3.1" cal.png\nclick "Calendar V3.1" btDONE\n' |
  "$usr/bin/formhost" --headless --today 10/21/1994 --windows-dir "$scratch/windows" calendar |
  grep -qx 'result "10/21/1994"'
[[ $(head -c 4 cal.png | tail -c 3) == PNG ]] || { echo "no picture from the installed renderer" >&2; exit 1; }

# A locale's names that need shaping load the shaping module; without it the picture still comes,
# those texts drawn unshaped, and one line says why.
hebrew() {
  printf 'snapshot "Calendar V3.1" %s\n' "$1" | LOCPATH=$build/test-locales "$usr/bin/formhost" \
    --headless --today 10/21/1994 --windows-dir "$scratch/windows" --locale=he_IL.UTF-8 calendar \
    2>"$scratch/hebrew.err" >/dev/null || true
  [[ $(head -c 4 "$1" | tail -c 3) == PNG ]] || { echo "no picture of the Hebrew calendar" >&2; exit 1; }
}
hebrew shaped.png
[[ ! -s $scratch/hebrew.err ]] || { cat "$scratch/hebrew.err" >&2; exit 1; }
rm "$usr/lib/formhost/formhost_shaping.so"
hebrew unshaped.png
if [[ $(wc -l <"$scratch/hebrew.err") -ne 1 ]] ||
  ! grep -q '^formhost: texts that need shaping are drawn without it (.*formhost_shaping.so' \
    "$scratch/hebrew.err"; then
  echo "no one line for the missing shaping module:" >&2
  cat "$scratch/hebrew.err" >&2
  exit 1
fi

# Each public header stands alone for a project outside the tree; pkg-config gives its flags.
export PKG_CONFIG_PATH=$usr/lib/pkgconfig
flags=$(pkg-config --cflags formhost)
for h in "$usr"/include/formhost/host/*.hpp; do
  # shellcheck disable=SC2086 # pkg-config's flags are meant to split into words
  echo "#include \"host/${h##*/}\"" | c++ -std=c++20 $flags -fsyntax-only -x c++ - ||
    { echo "${h##*/} does not compile alone" >&2; exit 1; }
done
[[ $(pkg-config --modversion formhost) == $("$usr/bin/formhost" --version | cut -d' ' -f2) ]]

# The example form: built against the install, run by the installed formhost.
cmake -S "$source/examples/hello_form" -B "$scratch/hello" -G Ninja \
  -DCMAKE_PREFIX_PATH="$usr" >/dev/null
cmake --build "$scratch/hello" >/dev/null
"$usr/bin/formhost" --headless --echo --windows-dir "$scratch/windows" --priv "$scratch/hello" \
  --script "$source/examples/hello_form/hello.script" hello >"$scratch/hello.out"
diff -u "$source/examples/hello_form/hello.expected" "$scratch/hello.out"
# Its own transcript test, the six lines the guide shows, through ctest.
ctest --test-dir "$scratch/hello" --output-on-failure >/dev/null

# The week picker, built as Release: --priv holds only it, so the calendar it opens is the
# installed one, found after the private directory.
cmake -S "$source/examples/week_picker" -B "$scratch/week" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$usr" >/dev/null
cmake --build "$scratch/week" >/dev/null
"$usr/bin/formhost" --headless --echo --today 12/29/1994 --windows-dir "$scratch/windows" \
  --priv "$scratch/week" --script "$source/examples/week_picker/week_picker.script" \
  week_picker >"$scratch/week.out" || status=$?
diff -u "$source/examples/week_picker/week_picker.expected" "$scratch/week.out"
[[ ${status:-0} -eq 0 ]] || { echo "the week picker ended with status $status" >&2; exit 1; }

# The guide's booking form and the typed-date field, built against the install; the field as
# built outside runs the transcripts of the one formhost ships, opening the installed calendar.
cmake -S "$source/examples/booking" -B "$scratch/booking" -G Ninja -DCMAKE_PREFIX_PATH="$usr" \
  >/dev/null
cmake --build "$scratch/booking" >/dev/null
"$usr/bin/formhost" --headless --echo --time 09:00:00 --windows-dir "$scratch/windows" \
  --priv "$scratch/booking" --script "$source/examples/booking/booking.script" booking \
  >"$scratch/booking.out"
diff -u "$source/examples/booking/booking.expected" "$scratch/booking.out"
cmake -S "$source/examples/datefield" -B "$scratch/datefield" -G Ninja \
  -DCMAKE_PREFIX_PATH="$usr" >/dev/null
cmake --build "$scratch/datefield" >/dev/null
for script in typing calendar date-format; do
  file=$source/tests/golden/datefield/$script.script
  read -ra args <<<"$(sed -n 's/^# args: //p' "$file")"
  rm -rf "$scratch/windows"
  "$usr/bin/formhost" --headless --echo --windows-dir "$scratch/windows" --priv "$scratch/datefield" \
    --script "$file" "${args[@]}" >"$scratch/datefield.out"
  diff -u "$source/tests/golden/datefield/$script.expected" "$scratch/datefield.out"
done
echo "installed tree, headers, pkg-config and the example forms: all good"
