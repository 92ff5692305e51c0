#!/usr/bin/env bash
# forms_test.sh BUILD SOURCE: forms written outside the tree, built against a DESTDIR install of
# BUILD with each C++ compiler of the machine as Debug and as Release, each run by the installed
# formhost through its transcript (forms/*.script beside *.expected): the whole standard library
# and libfmt work in a form, with one C++ runtime in the process. A form that calls a function
# nobody defines fails its own link, naming the function. Built through pkg-config instead, as a
# form without CMake is: the headers and the forms give no warning under the warnings a careful
# form turns on, through -I as pkg-config gives it (CMake's imported targets hide a header's
# warnings as a system one's); a form linked by pkg-config's flags alone runs, and one with a
# symbol nobody provides fails its link as under CMake.
set -euo pipefail
build=$1
source=$2
forms=$source/tests/install/forms
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
usr=$scratch/root/usr
DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >/dev/null
export TMPDIR=$scratch  # the forms' own scratch files

# shellcheck source=tests/support/compilers.sh
source "$source/tests/support/compilers.sh"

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

# A symbol nobody provides: the form's own build fails and names it. $1 says how it was built,
# the rest builds it with its words in $scratch/undefined.log.
undefined_fails() {
  local how=$1
  shift
  if "$@" >"$scratch/undefined.log" 2>&1; then
    echo "a form with an undefined symbol was built $how" >&2
    failed=1
  elif ! grep -q 'nowhere_defined' "$scratch/undefined.log"; then
    echo "the failed link $how does not name the undefined symbol:" >&2
    cat "$scratch/undefined.log" >&2
    failed=1
  fi
}
cmake -S "$forms/undefined" -B "$scratch/undefined" -G Ninja -DCMAKE_PREFIX_PATH="$usr" >/dev/null
undefined_fails "by CMake" cmake --build "$scratch/undefined"
# Through pkg-config.
export PKG_CONFIG_PATH=$usr/lib/pkgconfig
# What any shared module's code is compiled with, then what formhost asks for.
read -ra cflags <<<"-fPIC -fvisibility=hidden $(pkg-config --cflags formhost)"
read -ra libs <<<"$(pkg-config --libs formhost)"
strict=(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
for h in "$usr"/include/formhost/host/*.hpp; do echo "#include \"host/${h##*/}\""; done >"$scratch/headers.cpp"
examples=$source/examples
for cxx in "${compilers[@]}"; do
  for src in "$scratch/headers.cpp" "$forms/features.cpp" "$examples/hello_form/hello.cpp" \
    "$examples/week_picker/week_picker.cpp"; do
    if ! "$cxx" "${cflags[@]}" "${strict[@]}" -I"$examples/week_picker" -c "$src" \
      -o "$scratch/strict.o" 2>"$scratch/strict.log"; then
      echo "${src##*/} by $cxx with ${strict[*]} through pkg-config:" >&2
      cat "$scratch/strict.log" >&2
      failed=1
    fi
  done
done
mkdir "$scratch/pc"
c++ "${cflags[@]}" "$examples/hello_form/hello.cpp" -o "$scratch/pc/hello.so" "${libs[@]}"
if ! "$usr/bin/formhost" --headless --echo --windows-dir "$scratch/windows" --priv "$scratch/pc" \
  --script "$examples/hello_form/hello.script" hello >"$scratch/pc/hello.out" 2>&1 ||
  ! diff -u "$examples/hello_form/hello.expected" "$scratch/pc/hello.out"; then
  echo "hello built through pkg-config: the transcript differs" >&2
  failed=1
fi
undefined_fails "through pkg-config" \
  c++ "${cflags[@]}" "$forms/undefined/undefined.cpp" -o "$scratch/pc/undefined.so" "${libs[@]}"
[[ $failed -eq 0 ]] && echo "${#compilers[@]} compilers x Debug, Release, and through pkg-config with every warning: every form ran quietly; the undefined symbol failed its link"
exit $failed
