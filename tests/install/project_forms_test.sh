#!/usr/bin/env bash
# project_forms_test.sh BUILD SOURCE: the calendar and twindate forms, copied out of the tree
# without host/, built against a DESTDIR install of BUILD as any outside form is, then run by
# the installed formhost through golden transcripts: the project's forms need only the
# installed headers and the host library.
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
usr=$scratch/root/usr
DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >/dev/null

mkdir "$scratch/src"
for form in calendar twindate; do
  mkdir "$scratch/src/$form"
  cp "$source/$form"/*.cpp "$source/$form"/*.hpp "$scratch/src/$form/"
done
out=$scratch/out
cmake -S "$source/tests/install/project_forms" -B "$out" -G Ninja -DCMAKE_PREFIX_PATH="$usr" \
  -DFORMS_SOURCE="$scratch/src" >/dev/null
if ! cmake --build "$out" >"$scratch/build.log" 2>&1; then
  echo "the project's forms do not build against the installed headers alone:" >&2
  grep -m5 -E 'error|fatal' "$scratch/build.log" >&2
  exit 1
fi

# Each script's "# args:" and "# exit:" lines say how it runs, as in the golden test.
failed=0
for script in twindate/done-cancel calendar/arrows; do
  file=$source/tests/golden/$script.script
  read -ra args <<<"$(sed -n 's/^# args: //p' "$file")"
  expected_exit=$(sed -n 's/^# exit: //p' "$file")
  rm -rf "$scratch/windows"
  status=0
  "$usr/bin/formhost" --headless --echo --windows-dir "$scratch/windows" --priv "$out" \
    --script "$file" "${args[@]}" >"$scratch/transcript" 2>&1 || status=$?
  if [[ $status -ne ${expected_exit:-0} ]] ||
    ! diff -u "$source/tests/golden/$script.expected" "$scratch/transcript"; then
    echo "$script with the forms built outside: status $status, or the transcript differs" >&2
    failed=1
  fi
done
[[ $failed -eq 0 ]] && echo "calendar and twindate built against the install ran their transcripts"
exit $failed
