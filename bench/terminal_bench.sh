#!/usr/bin/env bash
# formhost's calendar on a pseudo-terminal, side by side with `dialog --calendar` and with two
# floors that draw the same month grid with curses (bench/floor.c, and bench/floor_cxx.cpp, the
# same in C++ with a string and a vector, linked with the shared C++ runtime as formhost is), in
# interleaved rounds: every figure is the median over the rounds, and every ratio the median of
# the rounds' own ratios (each round runs the programs back to back, in a rotating order, so a
# change in the machine's load touches all alike). Memory is counted as a desktop has it: the
# program's own peak resident set (VmHWM), and the proportional set (PSS) and private dirty
# pages at the settled screen, while another process holds every shared library the programs
# use mapped and resident (on a desktop dozens do). Also, from the same run: where formhost's
# and dialog's memory goes by mapping, system calls per key, the calendar's arrow key in
# process, one cal.ini cycle beside its I/O floor (formhost_bench, interleaved), and opening a
# calendar with a large cal.ini. It ends with the goals, each a ratio, met or missed.
#
#   bench/terminal_bench.sh     # builds Release in build-bench-terminal/ (BUILD_DIR=...)
#   ROUNDS=21 bench/terminal_bench.sh
#
# Needs dialog, strace and GNU time (/usr/bin/time), which scripts/deps test installs; runs each
# program on a pseudo-terminal of its own (bench/pty_probe.cpp). It says what it is doing on
# standard error; a measurement that fails stops the run with its reason and status 1.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/hold_libraries.sh"
build=${BUILD_DIR:-$root/build-bench-terminal}
rounds=${ROUNDS:-15}
cols=100 rows=30
export TERM=xterm-256color LANG=C.UTF-8 ESCDELAY=25
unset NO_COLOR

for tool in dialog strace /usr/bin/time; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is missing: scripts/deps test installs it" >&2
    exit 2
  fi
done
say() { echo "terminal_bench: $*" >&2; }

say "building Release in $build"
(cd "$root" && cmake --preset bench-terminal -B "$build" > /dev/null)
cmake --build "$build" -j "${JOBS:-8}" --target formhost formhost_bench calendar > /dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
probe=$work/pty_probe
c++ -std=c++20 -O2 -o "$probe" "$root/bench/pty_probe.cpp" -lutil
cc -O2 -o "$work/floor" "$root/bench/floor.c" -lncursesw
c++ -std=c++20 -O2 -o "$work/floor_cxx" "$root/bench/floor_cxx.cpp" -lncursesw
mkdir "$work/windows"
# Pages of files just written count as dirty until they reach the disk.
sync

# Every shared library of formhost (its forms' too), dialog and the floors held by another
# process, as on any desktop; formhost's own libraries are its alone.
hold_libraries "$work" "$build" "$build/bin/formhost" "$build/lib/formhost/calendar.so" \
  "$(command -v dialog)" "$work/floor" "$work/floor_cxx"

# One walk through October 1994: the first screen on the 1st, 30 Rights inside the month (to
# the 31st), one Right into November, Enter. dialog starts on its OK button: four Tabs (not
# counted) bring it to its day grid.
inside=30
right='\eOC'
walk=()
for _ in $(seq $((inside + 1))); do walk+=("$right"); done
settle_ms=250 quiet_ms=40

wrap=() # a command the programs run under (strace), or none
run_formhost() { # KEYS...
  "$probe" $cols $rows $settle_ms $quiet_ms 0 "$@" -- "${wrap[@]}" \
    "$build/bin/formhost" --today 10/01/1994 --windows-dir "$work/windows" calendar
}
run_dialog() {
  "$probe" $cols $rows $settle_ms $quiet_ms 4 '\t' '\t' '\t' '\t' "$@" -- "${wrap[@]}" \
    dialog --stdout --calendar "Pick a date" 0 0 1 10 1994
}
run_floor() {
  "$probe" $cols $rows $settle_ms $quiet_ms 0 "$@" -- "${wrap[@]}" "$work/floor"
}
run_floor_cxx() {
  "$probe" $cols $rows $settle_ms $quiet_ms 0 "$@" -- "${wrap[@]}" "$work/floor_cxx"
}
setup_keys() { [ "$1" = dialog ] && echo 4 || echo 0; }

# The figures of one run, as "NAME VALUE" lines.
figures() { # PROGRAM
  local out
  out=$("run_$1" "${walk[@]}" '\r')
  if ! grep -q '^exit 0$' <<< "$out"; then
    echo "$1 did not end with status 0" >&2
    exit 1
  fi
  awk -v setup="$(setup_keys "$1")" -v inside=$inside '
    $1 == "key" && $2 > setup && $2 <= setup + inside { sum += $3 }
    $1 == "key" && $2 == setup + inside + 1 { across = $3 }
    $1 ~ /^(settle_ms|settle_cpu_us|first_bytes|exit_ms|exit_cpu_us|peak_hwm_kb)$/ { print $1, $2 }
    $1 ~ /^settle_(rss|pss|private_dirty)_kb$/ { print $1, $2 }
    $1 == "keys_cpu_ns" { cpu = $2 }
    END {
      print "inside_bytes", sum / inside
      print "across_bytes", across
      printf "cpu_key_us %.1f\n", cpu / (inside + 1) / 1000
    }' <<< "$out"
}

programs=(formhost dialog floor floor_cxx)
: > "$work/runs"
for r in $(seq "$rounds"); do
  say "round $r of $rounds: formhost, dialog and the two floors"
  for i in 0 1 2 3; do
    p=${programs[$(((r + i) % 4))]}
    figures "$p" | sed "s/^/$r $p /" >> "$work/runs"
  done
done

# System calls per key: a walk under strace less a run with Enter alone, over the walk's keys.
syscalls() { # PROGRAM
  local long=$work/strace-long short=$work/strace-short
  local calls='poll,ppoll,select,pselect6,epoll_wait,epoll_pwait,read,readv,write,writev'
  wrap=(strace -f -c -U "calls,name" -o "$long" -e "trace=$calls")
  "run_$1" "${walk[@]}" '\r' > /dev/null
  wrap=(strace -f -c -U "calls,name" -o "$short" -e "trace=$calls")
  "run_$1" '\r' > /dev/null
  wrap=()
  awk -v keys=$((inside + 1)) '
    function kind(n) { return n ~ /poll|select/ ? "polls" : (n ~ /^read/ ? "reads" : "writes") }
    FNR == 1 { file++ }
    $1 ~ /^[0-9]+$/ && NF == 2 && $2 != "total" { c[file, kind($2)] += $1 }
    END { split("polls writes reads", ks, " ")
          for (i = 1; i <= 3; i++) printf "%s_per_key %.1f\n", ks[i], (c[1, ks[i]] - c[2, ks[i]]) / keys }
  ' "$long" "$short"
}
say "system calls per key, under strace"
for p in "${programs[@]}"; do syscalls "$p" | sed "s/^/0 $p /" >> "$work/runs"; done

# One run each of formhost and dialog with the program's mappings taken at the settled screen.
for p in formhost dialog; do
  PTY_PROBE_SMAPS=$work/smaps-$p "run_$p" '\r' > /dev/null
done
mappings() { # PROGRAM: a table of RSS, PSS and private dirty by mapped file, largest first
  echo "| $1: mapping | RSS | PSS | private dirty |"
  echo "|---|---|---|---|"
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anonymous]"; sub(/.*\//, "", name) }
       $1 == "Rss:" { rss[name] += $2 } $1 == "Pss:" { pss[name] += $2 }
       $1 == "Private_Dirty:" { pd[name] += $2 }
       END { for (n in rss) if (rss[n] >= 8) printf "%d %s %d %d\n", pss[n], n, rss[n], pd[n] }' \
    "$work/smaps-$1" | sort -rn | awk '{ printf "| %s | %d | %d | %d |\n", $2, $3, $1, $4 }'
}

# The calendar's arrow key in process, and its floor: the same writes with the objects in hand;
# one Get Date1 cycle on the disk and its I/O floor. Repetitions interleaved.
say "the arrow key and a Get Date1 cycle in process (formhost_bench)"
"$build/bin/formhost_bench" \
  --benchmark_filter='BM_CalendarArrowKey(Floor)?$|BM_GetDate1Cycle(Floor)?/disk' \
  --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true 2> /dev/null |
  awk '$1 ~ /_median$/ { sub(/_median$/, "", $1); sub(/\/disk(\/real_time)?$/, "", $1); print "0 inproc", $1, $2 }' >> "$work/runs"

# Opening a calendar with a cal.ini of about 50 MB, its section first or last, against a small
# file: the time and memory of the whole headless run (it opens the calendar and ends).
sections=550000
filler() {
  awk -v n=$sections 'BEGIN { for (i = 0; i < n; i++)
    printf "[Other form %d]\r\ndate=10/08/1994\r\nsignature=%040d\r\n", i, i }'
}
calini() { # NAME POSITION
  local dir=$work/ini-$1
  mkdir -p "$dir"
  local section='[Calendar V3.1]\r\ndate=10/08/1994\r\n'
  {
    if [ "$2" = first ]; then printf '%b' "$section"; fi
    if [ "$2" != small ]; then filler; fi
    if [ "$2" != first ]; then printf '%b' "$section"; fi
  } > "$dir/cal.ini"
  for _ in 1 2 3 4 5; do
    local t0=$EPOCHREALTIME
    local rc=0
    /usr/bin/time -f '%M' -o "$dir/rss" "$build/bin/formhost" --headless --script /dev/null \
      --windows-dir "$dir" calendar > /dev/null 2> "$dir/err" || rc=$?
    local t1=$EPOCHREALTIME
    # The script's end closes the calendar without a date (status 1); anything else failed.
    if [ "$rc" -gt 1 ] || ! tail -n 1 "$dir/rss" 2> /dev/null | grep -qx '[0-9][0-9]*'; then
      echo "terminal_bench: opening a calendar with the $1 cal.ini failed (status $rc): $(head -c 500 "$dir/err")" >&2
      exit 1
    fi
    echo "0 calini ${1}_ms $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", (b - a) * 1000 }')"
    echo "0 calini ${1}_kb $(tail -n 1 "$dir/rss")"
  done
  rm -f "$dir/cal.ini"
}
say "opening a calendar with a small and a large cal.ini"
{ calini small small; calini first first; calini last last; } >> "$work/runs"
ini_mb=$(filler | wc -c | awk '{ printf "%.0f", $1 / 1e6 }')

# Statistics over the runs file ("ROUND PROGRAM FIGURE VALUE").
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
value() { awk -v p="$1" -v f="$2" '$2 == p && $3 == f { print $4 }' "$work/runs" | median; }
ratio() { # FIGURE OTHER: the median of the rounds' formhost/OTHER
  awk -v f="$1" -v o="$2" '$3 == f && $2 == "formhost" { a[$1] = $4 } $3 == f && $2 == o { b[$1] = $4 }
    END { for (r in a) if (r in b && b[r] > 0) printf "%.3f\n", a[r] / b[r] }' "$work/runs" | median
}
fmt() { [ "$1" = - ] && echo - || printf '%.2f' "$1"; }

# One row: the four medians, and formhost's ratios to dialog and to the C++ floor.
row() { # LABEL FIGURE
  printf '| %-44s | %9s | %9s | %9s | %9s | %7s | %7s |\n' "$1" "$(value formhost "$2")" \
    "$(value dialog "$2")" "$(value floor "$2")" "$(value floor_cxx "$2")" \
    "$(fmt "$(ratio "$2" dialog)")" "$(fmt "$(ratio "$2" floor_cxx)")"
}

echo "$rounds interleaved rounds, $cols x $rows pseudo-terminal, TERM=$TERM, ESCDELAY=$ESCDELAY"
echo "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), $(dialog --version 2>&1 | head -n 1)"
echo
printf '| %-44s | %9s | %9s | %9s | %9s | %7s | %7s |\n' figure formhost dialog "C floor" "C++ floor" \
  "/dialog" "/C++ fl."
echo "|----------------------------------------------|-----------|-----------|-----------|-----------|---------|---------|"
row "start to settled screen (ms)" settle_ms
row "CPU to the settled screen (us)" settle_cpu_us
row "Enter to exit (ms)" exit_ms
row "CPU from Enter to exit (us)" exit_cpu_us
row "peak memory (VmHWM, KiB)" peak_hwm_kb
row "resident at the settled screen (RSS, KiB)" settle_rss_kb
row "proportional at the settled screen (PSS, KiB)" settle_pss_kb
row "private dirty at the settled screen (KiB)" settle_private_dirty_kb
row "bytes of the first screen" first_bytes
row "bytes per arrow inside the month (mean of $inside)" inside_bytes
row "bytes for the arrow across a month" across_bytes
row "CPU per key (us, user + system)" cpu_key_us
for k in polls writes reads; do row "$k per key (strace, one run)" ${k}_per_key; done
echo
echo "Where the memory at the settled screen goes, by mapping (KiB; one run each):"
echo
mappings formhost
echo
mappings dialog
echo
arrow=$(value inproc BM_CalendarArrowKey) arrow_floor=$(value inproc BM_CalendarArrowKeyFloor)
echo "| in process (formhost_bench, median of 9)      | formhost | floor | /floor |"
echo "|-----------------------------------------------|----------|-------|--------|"
printf '| %-45s | %8s | %5s | %6s |\n' "arrow key through the event path (ns)" "$arrow" \
  "$arrow_floor" "$(awk -v a="$arrow" -v b="$arrow_floor" 'BEGIN { printf "%.2f", a / b }')"
cycle=$(value inproc BM_GetDate1Cycle) cycle_floor=$(value inproc BM_GetDate1CycleFloor)
printf '| %-45s | %8s | %5s | %6s |\n' "one Get Date1 cycle, cal.ini on disk (us)" "$cycle" \
  "$cycle_floor" "$(awk -v a="$cycle" -v b="$cycle_floor" 'BEGIN { printf "%.2f", a / b }')"
echo
echo "| opening a calendar, headless (median of 5)    | time (ms) | peak memory (KiB) |"
echo "|-----------------------------------------------|-----------|-------------------|"
for c in small first last; do
  case $c in
    small) label="cal.ini of 2 lines (the floor)" ;;
    first) label="cal.ini of $ini_mb MB, the section first" ;;
    last) label="cal.ini of $ini_mb MB, the section last" ;;
  esac
  printf '| %-45s | %9s | %17s |\n' "$label" "$(value calini ${c}_ms)" "$(value calini ${c}_kb)"
done

# The goals: each a ratio of this run, and whether it holds.
goal() { # LABEL RATIO LIMIT
  awk -v l="$1" -v r="$2" -v m="$3" 'BEGIN {
    ok = r ~ /^[0-9.]+$/
    printf "| %s | %s | %.1f | %s |\n", l, ok ? sprintf("%.2f", r) : "-", m,
      (ok && r + 0 <= m ? "met" : "missed") }'
}
goals() {
  echo "| goal | ratio | at most | |"
  echo "|---|---|---|---|"
  goal "start to settled screen / dialog" "$(ratio settle_ms dialog)" 1.0
  goal "CPU to the settled screen / dialog" "$(ratio settle_cpu_us dialog)" 1.0
  goal "Enter to exit / dialog" "$(ratio exit_ms dialog)" 1.0
  goal "private dirty at the settled screen / dialog" "$(ratio settle_private_dirty_kb dialog)" 0.9
  goal "CPU per key / dialog" "$(ratio cpu_key_us dialog)" 0.8
  goal "bytes per arrow inside the month / dialog" "$(ratio inside_bytes dialog)" 1.2
  goal "one cal.ini cycle / its I/O floor" \
    "$(awk -v a="$cycle" -v b="$cycle_floor" 'BEGIN { if (b > 0) print a / b }')" 2.0
}
echo
goals

# README_UPDATE=1: the figures between the two marker lines of docs/performance.md become this
# run's.
if [ "${README_UPDATE:-0}" = 1 ]; then
  brief() { # LABEL FIGURE [UNIT]: the medians to three figures or whole, the ratio to dialog
    local cells=() p
    for p in formhost dialog floor_cxx; do
      cells+=("$(awk -v v="$(value "$p" "$2")" -v u="${3:+ $3}" 'BEGIN {
        printf (v >= 100 || v == int(v) ? "%.0f%s" : v >= 10 ? "%.1f%s" : "%.2f%s"), v, u }')")
    done
    printf '| %s | %s | %s | %s | %s |\n' "$1" "${cells[@]}" "$(fmt "$(ratio "$2" dialog)")"
  }
  {
    echo "One run of $rounds rounds, $(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg) at its end:"
    echo
    echo "| figure | formhost | dialog | C++ floor | / dialog |"
    echo "|---|---|---|---|---|"
    brief "start to settled screen" settle_ms ms
    brief "CPU to the settled screen" settle_cpu_us µs
    brief "Enter to exit" exit_ms ms
    brief "private dirty memory at the settled screen" settle_private_dirty_kb KiB
    brief "proportional memory (PSS)" settle_pss_kb KiB
    brief "peak memory (VmHWM)" peak_hwm_kb KiB
    brief "bytes of the first screen" first_bytes
    brief "bytes per arrow inside the month (mean of 30)" inside_bytes
    brief "CPU per key" cpu_key_us µs
    echo
    goals
  } > "$work/readme-block"
  readme=$root/docs/performance.md
  awk -v block="$work/readme-block" '
    /^<!-- terminal_bench: figures -->$/ { print; while ((getline l < block) > 0) print l; skip = 1; next }
    /^<!-- terminal_bench: end -->$/ { skip = 0 }
    !skip { print }' "$readme" > "$work/performance.md"
  cp "$work/performance.md" "$readme"
fi
