#!/usr/bin/env bash
# bench/locale_bench.sh [--readme] [BUILD_DIR] [ROUNDS]: the start of formhost with the person's
# calendar (--locale=de_DE.UTF-8 or ja_JP.UTF-8, --week-numbers, --min +1d, --max +1m) against
# the default start, both `formhost --headless` on a one-line script with the two-date form.
# Builds BUILD_DIR (default build-bench/) in Release, runs the three start benchmarks ROUNDS
# times each (default 41) interleaved at random, and prints the medians and the ratios to the
# default start, and the instructions of one start of each (callgrind), with the machine they
# were measured on. With --readme it writes the same as
# the section "Localised start" of bench/README.md, between its two marker lines.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
readme=false
if [[ ${1:-} == --readme ]]; then
  readme=true
  shift
fi
build=${1:-$root/build-bench}
rounds=${2:-41}
# The default start as a person runs it: no locale directory of the tests' own.
unset LOCPATH
for tool in valgrind localedef; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/deps test installs it" >&2; exit 2; }
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORMHOST_TESTS=OFF >/dev/null
cmake --build "$build" --target formhost_bench -j "$(($(nproc) < 8 ? $(nproc) : 8))" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
# Short repetitions (0.05 s each) in a random order: the machine's load drifts over seconds,
# and each start's repetitions are spread over the whole run alike.
"$build/bin/formhost_bench" --benchmark_filter='HeadlessStart' --benchmark_min_time=0.05 \
  --benchmark_repetitions="$rounds" --benchmark_enable_random_interleaving=true \
  --benchmark_format=json >"$scratch/runs.json" 2>/dev/null
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# What the load does not move: the instructions of one start of each, counted by callgrind.
printf 'windows\n' >"$scratch/one.script"
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$build/bin/formhost" --headless --script "$scratch/one.script" --windows-dir "$scratch" \
    --today 10/21/1994 "$@" twindate 2>&1 >/dev/null | sed -n 's/.*Collected : //p'
}
bounded=(--week-numbers --min +1d --max +1m)
locales=$build/bench-locales
counts="$(instructions) $(LOCPATH=$locales instructions --locale=de_DE.UTF-8 "${bounded[@]}")"
counts+=" $(LOCPATH=$locales instructions --locale=ja_JP.UTF-8 "${bounded[@]}")"
[[ $(wc -w <<<"$counts") -eq 3 ]] ||
  { echo "bench/locale_bench.sh: a start under callgrind did not run" >&2; exit 1; }

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
machine="$(nproc) cores (\`nproc\`), CPU \"$cpu\", Debian $(cat /etc/debian_version),
$("$compiler" --version | head -n 1), $(ldd --version | head -n 1 | sed 's/^ldd //'); load
average $load_before before the run and $load_after after it (other builds and tests ran on
the machine)"

python3 - "$scratch/runs.json" "$rounds" "$machine" "$counts" >"$scratch/section.md" <<'EOF'
import json, statistics, sys
runs, rounds, machine = json.load(open(sys.argv[1])), sys.argv[2], sys.argv[3]
counts = [int(c) for c in sys.argv[4].split()]
times = {}
for b in runs["benchmarks"]:
    if b.get("error_occurred"):
        sys.exit("bench/locale_bench.sh: %s did not run: %s" % (b["name"], b.get("error_message")))
    if b.get("run_type") == "iteration":
        times.setdefault(b["run_name"], []).append(b["real_time"])
default = statistics.median(times["BM_HeadlessStartOneLineScript/real_time"])
rows = [("default", "BM_HeadlessStartOneLineScript/real_time", "no option")]
rows += [(loc, "BM_HeadlessStartLocalised/%s/real_time" % loc,
          "`--locale=%s.UTF-8 --week-numbers --min +1d --max +1m`" % loc)
         for loc in ("de_DE", "ja_JP")]
print("Machine: %s.\n" % machine)
print("```\nbench/locale_bench.sh --readme build-bench %s\n```\n" % rounds)
print("`formhost --headless --script` (one line, `windows`) `--today 10/21/1994 twindate`, from")
print("spawn to exit, with the two calendars opened in the options given; the locales read from")
print("directories built by `localedef` (`LOCPATH`). Medians of %s repetitions of 0.05 s, interleaved" % rounds)
print("at random, and the instructions of one start of each, counted by callgrind, which the")
print("load does not move:\n")
print("| start | options | median | / default | instructions | / default |")
print("|---|---|---|---|---|---|")
for (name, key, options), count in zip(rows, counts):
    m = statistics.median(times[key])
    print("| %s | %s | %.2f ms | %.2f | %s | %.3f |" % (name, options, m, m / default,
                                                     format(count, ","), count / counts[0]))
EOF
cat "$scratch/section.md"

if $readme; then
  file=$root/bench/README.md
  begin='<!-- bench/locale_bench.sh writes what follows -->'
  end='<!-- bench/locale_bench.sh wrote what precedes -->'
  if ! grep -qxF "$begin" "$file" || ! grep -qxF "$end" "$file"; then
    echo "bench/README.md has no marker lines for bench/locale_bench.sh" >&2
    exit 1
  fi
  awk -v begin="$begin" -v end="$end" -v section="$scratch/section.md" '
    $0 == begin { print; while ((getline line < section) > 0) print line; skip = 1; next }
    $0 == end { skip = 0 }
    !skip' "$file" >"$scratch/README.md"
  cat "$scratch/README.md" >"$file"
fi
