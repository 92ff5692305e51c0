#!/usr/bin/env bash
# forms_test.sh BUILD SOURCE: forms written outside the tree, built against a DESTDIR install of
# BUILD with each C++ compiler of the machine as Debug and as Release, each run by the installed
# formhost through its transcript (forms/*.script beside *.expected): the whole standard library
# and libfmt work in a form, with one C++ runtime in the process. A form that calls a function
# nobody defines fails its own link, naming the function.
set -euo pipefail
build=$1
source=$2
forms=$source/tests/install/forms
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
usr=$scratch/root/usr
DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >/dev/null
export TMPDIR=$scratch  # the forms' own scratch files

compilers=() seen=" "
for cxx in g++ clang++-14 clang++; do
  path=$(command -v "$cxx") || continue
  real=$(readlink -f "$path")
  [[ $seen == *" $real "* ]] && continue
  seen="$seen$real " compilers+=("$cxx")
done
[[ ${#compilers[@]} -ge 1 ]] || { echo "no C++ compiler" >&2; exit 1; }

failed=0
for cxx in "${compilers[@]}"; do
  for config in Debug Release; do
    out=$scratch/$cxx-$config
    cmake -S "$forms" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=$config \
      -DCMAKE_PREFIX_PATH="$usr" >/dev/null
    cmake --build "$out" >/dev/null
    for form in features formatting; do
      if ! "$usr/bin/formhost" --headless --echo --windows-dir "$scratch/windows" --priv "$out" \
        --script "$forms/$form.script" "$form" >"$out/$form.out" 2>&1 ||
        ! diff -u "$forms/$form.expected" "$out/$form.out"; then
        echo "$form built by $cxx as $config: the transcript differs" >&2
        failed=1
      fi
    done
  done
done

# A symbol nobody provides: the form's own build fails and names it.
if cmake -S "$forms/undefined" -B "$scratch/undefined" -G Ninja -DCMAKE_PREFIX_PATH="$usr" \
  >/dev/null && cmake --build "$scratch/undefined" >"$scratch/undefined.log" 2>&1; then
  echo "a form with an undefined symbol was built" >&2
  failed=1
elif ! grep -q 'nowhere_defined' "$scratch/undefined.log"; then
  echo "the failed link does not name the undefined symbol:" >&2
  cat "$scratch/undefined.log" >&2
  failed=1
fi
[[ $failed -eq 0 ]] && echo "${#compilers[@]} compilers x Debug, Release: every form ran; the undefined symbol failed its link"
exit $failed
