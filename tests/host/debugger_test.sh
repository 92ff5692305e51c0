#!/usr/bin/env bash
# debugger_test.sh FORMHOST: gdb debugs a run that loads a form as any other program, started
# under gdb and attached to with gdb -p: a breakpoint in a form's method stops there, and the
# backtrace names the method and the host's dispatch that ran it. A debugger that cannot open
# the module's name hangs, so every gdb is ended after a deadline.
set -euo pipefail
formhost=$1
scratch=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    pkill -KILL -P "$pid" 2>/dev/null || true
    kill -KILL "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

method=calendar::Calendar::btDONE_pushButton
breaks=(-batch -nx -ex 'set breakpoint pending on' -ex 'set debuginfod enabled off'
  -ex "break $method")
run=("$formhost" --headless --windows-dir "$scratch/windows" --today 10/21/1994)
failed=0

# gdb in the background, ended after a deadline; its output in $scratch/$1.gdb.
gdb_for() {
  local name=$1
  shift
  gdb "$@" >"$scratch/$name.gdb" 2>&1 &
  pids+=($!)
  local gdb_pid=$!
  for _ in $(seq 600); do
    kill -0 "$gdb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$gdb_pid" 2>/dev/null; then
    echo "$name: gdb did not finish within a minute" >&2
    pkill -KILL -P "$gdb_pid" 2>/dev/null || true
    kill -KILL "$gdb_pid"
    return 1
  fi
  wait "$gdb_pid" || true
}

# The backtrace of gdb's output $1: the form's method on top, the host's dispatch under it.
check_backtrace() {
  local name=$1 out=$scratch/$1.gdb
  if ! grep -Eq "^#0 +(0x[0-9a-f]+ in )?$method " "$out" ||
    ! grep -Eq '^#[0-9]+ .*host::Window::dispatch ' "$out"; then
    echo "$name: the backtrace does not show the form's method:" >&2
    cat "$out" >&2
    failed=1
  fi
  if grep -i 'could not load shared library symbols' "$out" >&2; then
    echo "$name: gdb could not read a module" >&2
    failed=1
  fi
}

# Started under gdb.
printf 'click "Calendar V3.1" btDONE\n' >"$scratch/done.script"
gdb_for started "${breaks[@]}" -ex run -ex bt -ex kill \
  --args "${run[@]}" --script "$scratch/done.script" calendar || failed=1
check_backtrace started

# Attached to: formhost reads its commands from a pipe, has opened the calendar (it answered
# `windows`), and waits for the next command when gdb attaches; gdb sends the click itself.
scope=$(cat /proc/sys/kernel/yama/ptrace_scope 2>/dev/null || echo 0)
if [[ $scope -ge 1 && $(id -u) -ne 0 ]]; then
  echo "attach: not tried, Yama's ptrace_scope $scope lets gdb attach only to its children"
else
  mkfifo "$scratch/commands"
  "${run[@]}" calendar <"$scratch/commands" >"$scratch/attached.out" 2>&1 &
  pids+=($!)
  formhost_pid=$!
  disown "$formhost_pid"  # gdb kills it: no word of that from the shell
  exec 3>"$scratch/commands"
  echo windows >&3
  for _ in $(seq 600); do
    grep -q 'Calendar V3.1' "$scratch/attached.out" && break
    sleep 0.1
  done
  grep -q 'Calendar V3.1' "$scratch/attached.out" || { echo "attach: no calendar" >&2; exit 1; }
  gdb_for attached "${breaks[@]}" -ex 'shell printf "click \"Calendar V3.1\" btDONE\n" >&3' \
    -ex continue -ex bt -ex kill -p "$formhost_pid" || failed=1
  exec 3>&-
  check_backtrace attached
fi
[[ $failed -eq 0 ]] && echo "gdb stopped in $method, started and attached"
exit $failed
