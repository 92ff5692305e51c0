#!/usr/bin/env bash
# fatal_signal_test.sh FORMHOST TEST_MODULE_DIR: a scripted run that a fatal signal ends in a
# form's method says so in one line on standard error, naming the signal, the form and the
# command, after the transcript has shown that command; the run ends as that signal (in a
# sanitizer's build, SIGSEGV ends it by the sanitizer's report, after that line).
set -euo pipefail
formhost=$1
modules=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for how in abort segv; do
  case $how in
    abort) signal=SIGABRT ended=134 ;;
    segv) signal=SIGSEGV ended=139 ;;
  esac
  printf 'windows\ncall probe crash %s\nwindows\n' "$how" >"$scratch/script"
  status=0
  # In a subshell of its own, whose word of the signal goes nowhere.
  ("$formhost" --headless --echo --windows-dir "$scratch/windows" --priv "$modules" \
    --script "$scratch/script" probe >"$scratch/out" 2>"$scratch/err" || exit $?) 2>/dev/null ||
    status=$?
  line="formhost: fatal signal $signal in a method of the form \"probe\" at the command: call probe crash $how"
  if [[ $(head -n1 "$scratch/err") != "$line" ]]; then
    echo "$how: standard error does not begin with the line:" >&2
    cat "$scratch/err" >&2
    failed=1
  fi
  if [[ $(tail -n1 "$scratch/out") != "> call probe crash $how" ]]; then
    echo "$how: the transcript does not end with the command:" >&2
    cat "$scratch/out" >&2
    failed=1
  fi
  if [[ $status -ne $ended ]] && ! grep -q 'Sanitizer' "$scratch/err"; then
    echo "$how: status $status, not $ended" >&2
    failed=1
  fi
done
[[ $failed -eq 0 ]] && echo "SIGABRT and SIGSEGV in a form's method: one line naming the form and the command"
exit $failed
