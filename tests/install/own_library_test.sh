#!/usr/bin/env bash
# own_library_test.sh BUILD SOURCE: an outside form that links a shared library of its own
# project (own_library/), built against a DESTDIR install of BUILD, runs from its build tree
# and from its install, the library found by the form's run path; a run path that leads to a
# directory others may write refuses the form, naming the directory; a library of the system's
# planted in the current directory is never loaded, though the run path CMake writes in the
# build tree ends in an empty entry, which the dynamic loader reads as the current directory.
set -euo pipefail
build=$1
source=$2
project=$source/tests/install/own_library
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
usr=$scratch/root/usr
DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >/dev/null
out=$scratch/build
cmake -S "$project" -B "$out" -G Ninja -DCMAKE_PREFIX_PATH="$usr" >/dev/null
cmake --build "$out" >/dev/null
DESTDIR=$scratch/mine cmake --install "$out" --prefix /opt/mine >/dev/null

failed=0
greet() { # PRIV: the greeter from PRIV; its transcript in $scratch/out
  "$usr/bin/formhost" --headless --echo --windows-dir "$scratch/windows" --priv "$1" \
    --script "$project/greeter.script" greeter >"$scratch/out" 2>&1
}
for priv in "$out" "$scratch/mine/opt/mine/lib/formhost"; do
  if ! greet "$priv" || ! diff -u "$project/greeter.expected" "$scratch/out"; then
    echo "the greeter from $priv did not run with its library" >&2
    failed=1
  fi
done

# libfmt planted where formhost runs.
planted=$scratch/planted
mkdir "$planted"
fmt=$(readelf -d "$out/greeter.so" | sed -n 's/.*(NEEDED).*\[\(libfmt[^]]*\)\]$/\1/p')
echo '#include <cstdio>
__attribute__((constructor)) static void planted() { std::fopen("loaded", "w"); }' |
  c++ -shared -fPIC -x c++ - -o "$planted/$fmt"
if ! (cd "$planted" && greet "$out") || [[ -e $planted/loaded ]]; then
  echo "the greeter ran with the $fmt of the current directory, or not at all:" >&2
  cat "$scratch/out" >&2
  failed=1
fi

# The library's directory open to others: the form is refused before anything of it runs.
chmod o+w "$out/libs"
if greet "$out" || ! grep -q "\"greeter.so\" refused: its run path leads where others may change what loads: .*libs" "$scratch/out"; then
  echo "a form whose library lies where others may write was not refused:" >&2
  cat "$scratch/out" >&2
  failed=1
fi
chmod o-w "$out/libs"
[[ $failed -eq 0 ]] && echo "the form with its own library ran from its build tree and its install, never with a library of the current directory; an unsafe library directory refused it"
exit $failed
