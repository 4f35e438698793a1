#!/usr/bin/env bash
# Times the parts-list reader against the floor of reading the same bytes and
# splitting them into fields with QString::split: the library on a
# 10,000-line BOM inside one process, and ohmira-cli parts, the whole process,
# on a 1,000,000-line BOM, with its peak memory. Called by run_bench.sh.
#
#   bench/run_parts_bench.sh BUILD_DIR
#
# BENCH_PARTS_RUNS (21) and BENCH_PARTS_CLI_RUNS (5) change the size of the
# run; BENCH_STRICT=1 makes a missed goal fail the script.
set -euo pipefail

build=${1:?usage: run_parts_bench.sh BUILD_DIR}
bench=$build/bench/ohmira-bench-parts
cli=$build/src/cli/ohmira-cli
runs=${BENCH_PARTS_RUNS:-21}
cli_runs=${BENCH_PARTS_CLI_RUNS:-5}
for program in "$bench" "$cli"; do
  [ -x "$program" ] || { echo "missing $program: build with OHMIRA_BUILD_BENCH=ON" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time: run scripts/setup.sh bench" >&2; exit 2; }

work=$(mktemp -d "$build/bench-parts.XXXXXX")
trap 'rm -rf "$work"' EXIT
small=$work/bom-10k.csv big=$work/bom-1m.csv
"$bench" --generate 10000 "$small"
"$bench" --generate 1000000 "$big"

value() { awk -v key="$1" '$1 == key { print $2 }' "$2"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

"$bench" "$small" "$runs" >"$work/small.out"
small_floor=$(value floor_ms "$work/small.out") small_read=$(value read_ms "$work/small.out")
small_rows=$(value rows "$work/small.out")

"$bench" --floor "$big" 3 >"$work/big.out"
big_floor=$(value floor_ms "$work/big.out")
cli_ms=() cli_rss=()
"$cli" parts "$big" >/dev/null
for ((run = 1; run <= cli_runs; run++)); do
  started=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$work/rss" "$cli" parts "$big" >"$work/cli.out"
  ended=$EPOCHREALTIME
  cli_ms+=("$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
  cli_rss+=("$(tail -n 1 "$work/rss")")
done
cli_median=$(median "${cli_ms[@]}")
cli_rss_max=$(printf '%s\n' "${cli_rss[@]}" | sort -n | tail -n 1)
json_rss=$( /usr/bin/time -f %M -o "$work/rss" "$cli" parts "$big" --json >/dev/null && tail -n 1 "$work/rss")

# Memory whatever the input: 1 GiB of NUL bytes (a hole, refused as not
# text), a line of 64 MiB among list lines, and BENCH_PARTS_HUGE_COPIES (15)
# copies of the big list, about 1 GB, read to its end.
rss_of() { /usr/bin/time -f %M -o "$work/rss" "$cli" parts "$@" >/dev/null 2>&1 || true; tail -n 1 "$work/rss"; }
huge=$work/huge.csv
truncate -s 1G "$huge"
nul_rss=$(rss_of "$huge")
rm -f "$huge"
{ head -n 100 "$big"; head -c $((64 * 1024 * 1024)) /dev/zero | tr '\0' x; echo; head -n 100 "$big" | tail -n 99; } >"$huge"
long_line_rss=$(rss_of "$huge")
rm -f "$huge"
copies=${BENCH_PARTS_HUGE_COPIES:-15}
{ cat "$big"; for ((i = 1; i < copies; i++)); do tail -n +2 "$big"; done; } >"$huge"
huge_bytes=$(stat -c %s "$huge")
huge_rss=$(rss_of "$huge")
rm -f "$huge"

echo
echo "Parts lists: $(stat -c %s "$small") bytes in 10,000 lines ($small_rows rows), median of $runs runs;"
echo "$(stat -c %s "$big") bytes in 1,000,000 lines, median of $cli_runs runs"
echo
printf '| %-58s | %10s | %8s |\n' "measurement" "ms" "vs floor"
printf '| %-58s | %10s | %8s |\n' "10,000 lines: read, decode, QString::split into fields" "$small_floor" "1.00"
printf '| %-58s | %10s | %8s |\n' "10,000 lines: ReadPartsFile, read and grouped" "$small_read" "$(ratio "$small_read" "$small_floor")"
printf '| %-58s | %10s | %8s |\n' "1,000,000 lines: read, decode, QString::split into fields" "$big_floor" "1.00"
printf '| %-58s | %10s | %8s |\n' "1,000,000 lines: ohmira-cli parts, whole process" "$cli_median" "$(ratio "$cli_median" "$big_floor")"
echo
echo "Peak resident memory of ohmira-cli parts on 1,000,000 lines: $(mib "$cli_rss_max") MiB; with --json: $(mib "$json_rss") MiB"
echo "On 1 GiB of NUL bytes: $(mib "$nul_rss") MiB; on a line of 64 MiB: $(mib "$long_line_rss") MiB;" \
  "on $huge_bytes bytes of list: $(mib "$huge_rss") MiB"
echo
missed=0
goal() { # goal TEXT VALUE LIMIT: met when VALUE <= LIMIT
  if awk -v v="$2" -v l="$3" 'BEGIN { exit !(v <= l) }'; then
    printf '  met     %s: %s (goal <= %s)\n' "$1" "$2" "$3"
  else
    printf '  MISSED  %s: %s (goal <= %s)\n' "$1" "$2" "$3"
    missed=1
  fi
}
echo "Goals:"
goal "parts list of 10,000 lines against the split floor" "$(ratio "$small_read" "$small_floor")" 3
goal "ohmira-cli parts on 1,000,000 lines against the split floor" "$(ratio "$cli_median" "$big_floor")" 3
goal "ohmira-cli parts peak resident memory, MiB" "$(mib "$cli_rss_max")" 32
goal "ohmira-cli parts --json peak resident memory, MiB" "$(mib "$json_rss")" 32
goal "peak resident memory, 1 GiB of NUL bytes, MiB" "$(mib "$nul_rss")" 32
goal "peak resident memory, a line of 64 MiB, MiB" "$(mib "$long_line_rss")" 32
goal "peak resident memory, $huge_bytes bytes of list, MiB" "$(mib "$huge_rss")" 32
if [ "$missed" -ne 0 ] && [ "${BENCH_STRICT:-0}" = 1 ]; then
  exit 1
fi
