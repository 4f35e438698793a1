#!/usr/bin/env bash
# Times the file analysis against two baselines on one generated value file,
# and the start-up against a minimal Qt widget program; measures the
# analysis's memory on a huge line, a huge file without line ends and many
# lines; then runs run_parts_bench.sh for the parts-list reader. Called by
# `make bench`.
#
#   bench/run_bench.sh BUILD_DIR
#
# BENCH_LINES (1000000), BENCH_RUNS (7), BENCH_STARTUP_RUNS (41) and the
# memory cases' sizes (below) change the size of the run; BENCH_STRICT=1
# makes a missed goal fail the script. A row of the analysis that differs
# from the awk baseline's always fails it.
set -euo pipefail

build=${1:?usage: run_bench.sh BUILD_DIR}
bin=$build/bench
lines=${BENCH_LINES:-1000000}
runs=${BENCH_RUNS:-7}
startup_runs=${BENCH_STARTUP_RUNS:-41}
seed=20240601

for program in ohmira-bench ohmira-bench-startup ohmira-bench-minimal-qt ohmira-bench-generate ohmira-bench-parts-window; do
  [ -x "$bin/$program" ] || { echo "missing $bin/$program: build with OHMIRA_BUILD_BENCH=ON" >&2; exit 2; }
done
cli=$build/src/cli/ohmira-cli
[ -x "$cli" ] || { echo "missing $cli: build the ohmira-cli target" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time: run scripts/setup.sh bench" >&2; exit 2; }
# The analysis runs in a window that has its GUI libraries loaded long since;
# the benchmark times the command, not their loading.
if ldd "$bin/ohmira-bench" | grep -q 'libQt6\(Gui\|Widgets\)'; then
  echo "note: ohmira-bench loads Qt's GUI libraries; the analysis should need Qt Core only" >&2
fi

# The files live beside the build, on the disk the project is on, not in a
# /tmp that may be memory.
work=$(mktemp -d "$build/bench-work.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The awk baseline: the same rows, printed as CP932 bytes, for the plain ASCII
# CR LF lines of the generated file, spaces and tabs at their ends dropped.
# Its texts come in through the environment, which awk takes without escape
# processing (a CP932 character may end in the byte of a backslash).
OHMIRA_AWK_TEXTS=$(printf '%s' '黒 茶 赤 橙 黄 緑 青 紫 灰 白 金 Ω ＫΩ ＭΩ ＧΩ ±5％ ,は認識できませんでした。 抵抗値,第１色帯,第２色帯,第３色帯,第４色帯,誤差,備考' | iconv -f UTF-8 -t CP932)
export OHMIRA_AWK_TEXTS
# shellcheck disable=SC2016 # awk's own $0
awk_rows='BEGIN{RS="\r?\n";ORS="\r\n";split(ENVIRON["OHMIRA_AWK_TEXTS"],t," ");for(i=0;i<=10;i++)c[i]=t[i+1];for(i=0;i<4;i++)u[i]=t[12+i];print t[18]}{s=$0;gsub(/^[ \t]+|[ \t]+$/,"",s);p=index(s,".");if(p)s=substr(s,1,p-1);L=length(s);a=index("0123456789",substr(s,1,1))-1;b=L==1?0:index("0123456789",substr(s,2,1))-1;if(L<1||L>11||a<0||b<0){print s t[17];next}f=(L-1)%3;v=L==1?a:f==0?a "." b:f==1?a b:a b "0";m=L==1?10:L-2;print v u[int((L-1)/3)] "," c[a] "," c[b] "," c[m] "," c[10] "," t[16] ","}'
awks=()
for candidate in mawk gawk; do
  command -v "$candidate" >/dev/null && awks+=("$candidate")
done
[ ${#awks[@]} -gt 0 ] || { echo "no awk found: run scripts/setup.sh bench" >&2; exit 2; }

input=$work/values.txt
"$bin/ohmira-bench-generate" "$lines" "$seed" "$input"
input_bytes=$(stat -c %s "$input")
# A parts list in Japanese, as UTF-8 without the mark and as CP932.
japanese_utf8=$work/japanese-utf8.txt japanese_cp932=$work/japanese-cp932.txt
"$bin/ohmira-bench-generate" --japanese "$lines" "$seed" "$japanese_utf8"
iconv -f UTF-8 -t CP932 "$japanese_utf8" >"$japanese_cp932"

# Runs a command under /usr/bin/time; sets elapsed_ms (wall time of the whole
# process, taken by this shell) and rss_kib (peak resident memory).
measure() {
  local started=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$work/rss" "$@"
  local ended=$EPOCHREALTIME
  elapsed_ms=$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
  rss_kib=$(tail -n 1 "$work/rss")
}

# One analysis of a fresh copy of the input (or of the file given), which it
# rewrites in place. The copy is made before the clock starts. Sets
# analysis_ms, the time that the command took inside the process, besides
# elapsed_ms and rss_kib.
analyse_copy() {
  cp "${1:-$input}" "$work/analysed.txt"
  measure "$bin/ohmira-bench" "$work/analysed.txt" >"$work/analysis.out"
  analysis_ms=$(awk '$1 == "analyse_ms" { print $2 }' "$work/analysis.out")
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# A first analysis warms the caches and gives the reference output.
analyse_copy
cp "$work/analysed.txt" "$work/reference.txt"
output_bytes=$(stat -c %s "$work/reference.txt")
for awk_name in "${awks[@]}"; do
  LC_ALL=C "$awk_name" "$awk_rows" "$input" >"$work/awk.txt"
  if ! cmp -s "$work/awk.txt" "$work/reference.txt"; then
    echo "FAIL: the rows of $awk_name differ from the program's:" >&2
    cmp "$work/awk.txt" "$work/reference.txt" >&2 || true
    exit 1
  fi
done

# The Japanese files give the same rows in both encodings.
analyse_copy "$japanese_cp932"
cp "$work/analysed.txt" "$work/japanese-reference.txt"
analyse_copy "$japanese_utf8"
cmp -s "$work/analysed.txt" "$work/japanese-reference.txt" || { echo "FAIL: the UTF-8 Japanese file gave other rows than the CP932 one" >&2; exit 1; }

floor_ms=() analysis=() whole=() rss=() awk_ms=() cli_file=() cli_stdout=() cli_rss=()
japanese_cp932_ms=() japanese_utf8_ms=() japanese_rss=()
for ((run = 1; run <= runs; run++)); do
  # The floor: read and copy the input, then write a new file of the output's
  # size and sync it, as the analysis syncs its result before the rename.
  rm -f "$work/floor-copy.txt" "$work/floor-out.txt"
  # shellcheck disable=SC2016 # the inner shell's arguments
  measure sh -c 'cp "$1" "$2" && dd if=/dev/zero of="$3" bs=64K count="$4" iflag=count_bytes conv=fsync status=none' \
    sh "$input" "$work/floor-copy.txt" "$work/floor-out.txt" "$output_bytes"
  floor_ms+=("$elapsed_ms")

  analyse_copy
  cmp -s "$work/analysed.txt" "$work/reference.txt" || { echo "FAIL: run $run gave other rows" >&2; exit 1; }
  analysis+=("$analysis_ms") whole+=("$elapsed_ms") rss+=("$rss_kib")
  # Beside each ASCII run, so that all see the same machine.
  analyse_copy "$japanese_cp932"
  japanese_cp932_ms+=("$analysis_ms") japanese_rss+=("$rss_kib")
  analyse_copy "$japanese_utf8"
  japanese_utf8_ms+=("$analysis_ms") japanese_rss+=("$rss_kib")

  # The companion's convert, the same rows: to a file (through a temporary
  # file, synced and renamed, as the window's replace) and to standard
  # output (checked to its end first, so that a refused file writes nothing).
  rm -f "$work/cli.csv"
  measure "$cli" convert "$input" -o "$work/cli.csv"
  cmp -s "$work/cli.csv" "$work/reference.txt" || { echo "FAIL: ohmira-cli convert -o gave other rows" >&2; exit 1; }
  cli_file+=("$elapsed_ms") cli_rss+=("$rss_kib")
  rm -f "$work/cli-stdout.csv"
  measure "$cli" convert "$input" >"$work/cli-stdout.csv"
  cmp -s "$work/cli-stdout.csv" "$work/reference.txt" || { echo "FAIL: ohmira-cli convert gave other rows" >&2; exit 1; }
  cli_stdout+=("$elapsed_ms") cli_rss+=("$rss_kib")

  for ((i = 0; i < ${#awks[@]}; i++)); do
    rm -f "$work/awk.txt"
    measure env LC_ALL=C "${awks[$i]}" "$awk_rows" "$input" >"$work/awk.txt"
    awk_ms+=("$i $elapsed_ms")
  done
done

floor=$(median "${floor_ms[@]}")
analysis_median=$(median "${analysis[@]}")
japanese_cp932_median=$(median "${japanese_cp932_ms[@]}")
japanese_utf8_median=$(median "${japanese_utf8_ms[@]}")
japanese_rss_max=$(printf '%s\n' "${japanese_rss[@]}" | sort -n | tail -n 1)
whole_median=$(median "${whole[@]}")
rss_max=$(printf '%s\n' "${rss[@]}" | sort -n | tail -n 1)
fastest_awk=""
declare -A awk_median
for ((i = 0; i < ${#awks[@]}; i++)); do
  mapfile -t times < <(printf '%s\n' "${awk_ms[@]}" | awk -v i="$i" '$1 == i { print $2 }')
  awk_median[${awks[$i]}]=$(median "${times[@]}")
  if [ -z "$fastest_awk" ] || awk -v a="${awk_median[${awks[$i]}]}" -v b="${awk_median[$fastest_awk]}" 'BEGIN { exit !(a < b) }'; then
    fastest_awk=${awks[$i]}
  fi
done

# Whole-process times of one ohmira-cli command, median of startup_runs runs,
# timed by this shell around fork, exec and exit, without /usr/bin/time in
# between; one run first, to warm the page cache.
time_cli() {
  local times=()
  "$cli" "$@" >/dev/null
  for ((run = 1; run <= startup_runs; run++)); do
    started=$EPOCHREALTIME
    "$cli" "$@" >/dev/null
    ended=$EPOCHREALTIME
    times+=("$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.2f", (b - a) * 1000 }')")
  done
  median "${times[@]}"
}
# The resistor finder on a target that no combination hits exactly, E24 and up to
# three values: the search is pruned by bounds, so the whole process should
# take little more than a one-line answer. With E192 (1,345 values) the
# pairs and triples are many more; the divider of E96 with three parts
# weighs every pair of one resistor against its ideal partner.
find_args=(find 3141.59 --series E24 --max 3)
find_e192_args=(find 3141.59 --series E192 --max 3)
divider_args=(divider 12 3.3 --series E96 --max 3)
# The companion's start-up: the whole process of one answer.
cli_start_median=$(time_cli bands 4k7)
cli_find_median=$(time_cli "${find_args[@]}")
cli_find_e192_median=$(time_cli "${find_e192_args[@]}")
cli_divider_median=$(time_cli "${divider_args[@]}")
cli_file_median=$(median "${cli_file[@]}")
cli_stdout_median=$(median "${cli_stdout[@]}")
cli_rss_max=$(printf '%s\n' "${cli_rss[@]}" | sort -n | tail -n 1)

# Start-up: the two programs alternate, so both see the same machine.
# ohmira-bench --startup becomes ohmira-bench-startup; that one is timed
# directly, so the whole process is the program's alone.
startup_idle=() startup_whole=() minimal_idle=() minimal_whole=() japanese_idle=() japanese_whole=()
first_idle() { awk '$1 == "first_idle_ms" { print $2 }' "$work/startup.out"; }
"$bin/ohmira-bench" --startup >"$work/startup.out" 2>/dev/null
[ -n "$(first_idle)" ] || { echo "FAIL: ohmira-bench --startup reported no start-up time" >&2; exit 1; }
for ((run = 1; run <= startup_runs; run++)); do
  measure "$bin/ohmira-bench-startup" >"$work/startup.out" 2>/dev/null
  startup_idle+=("$(first_idle)") startup_whole+=("$elapsed_ms")
  measure "$bin/ohmira-bench-minimal-qt" >"$work/startup.out" 2>/dev/null
  minimal_idle+=("$(first_idle)") minimal_whole+=("$elapsed_ms")
  measure "$bin/ohmira-bench-minimal-qt" --japanese >"$work/startup.out" 2>/dev/null
  japanese_idle+=("$(first_idle)") japanese_whole+=("$elapsed_ms")
done
ohmira_idle=$(median "${startup_idle[@]}") ohmira_start=$(median "${startup_whole[@]}")
minimal_idle_median=$(median "${minimal_idle[@]}") minimal_start=$(median "${minimal_whole[@]}")
japanese_idle_median=$(median "${japanese_idle[@]}") japanese_start=$(median "${japanese_whole[@]}")

# Memory whatever the input: one line of BENCH_LONG_LINE_MIB (2048) MiB of
# digits, copied through to its row; BENCH_NO_LINE_END_MIB (1024) MiB of NUL
# bytes without a line end, a hole in the file that is refused as not text;
# and BENCH_MANY_LINES (10000000) generated lines. Each file is removed after
# its run.
long_line_mib=${BENCH_LONG_LINE_MIB:-2048}
no_line_end_mib=${BENCH_NO_LINE_END_MIB:-1024}
many_lines=${BENCH_MANY_LINES:-10000000}
big=$work/big.txt
head -c 1048570 < <(yes 1234567890 | tr -d '\n') >"$work/block"
for ((i = 0; i < long_line_mib; i++)); do cat "$work/block"; done >"$big"
printf '\r\n' >>"$big"
measure "$bin/ohmira-bench" "$big" >/dev/null || { echo "FAIL: the long line was not analysed" >&2; exit 1; }
long_line_rss=$rss_kib
rm -f "$big" "$work/block"
truncate -s "${no_line_end_mib}M" "$big"
measure "$bin/ohmira-bench" --refused "$big" >/dev/null 2>&1 || { echo "FAIL: the file without line ends was not refused" >&2; exit 1; }
no_line_end_rss=$rss_kib
rm -f "$big"
"$bin/ohmira-bench-generate" "$many_lines" "$seed" "$big"
measure "$bin/ohmira-bench" "$big" >/dev/null || { echo "FAIL: the many lines were not analysed" >&2; exit 1; }
many_lines_rss=$rss_kib
rm -f "$big"

missed=0
goal() { # goal TEXT VALUE LIMIT: met when VALUE < LIMIT (or <= with "<=")
  local text=$1 value=$2 op=$3 limit=$4
  if awk -v v="$value" -v l="$limit" -v op="$op" 'BEGIN { exit !(op == "<=" ? v <= l : v < l) }'; then
    printf '  met     %s: %s (goal %s %s)\n' "$text" "$value" "$op" "$limit"
  else
    printf '  MISSED  %s: %s (goal %s %s)\n' "$text" "$value" "$op" "$limit"
    missed=1
  fi
}

echo
echo "File analysis: $lines lines, $input_bytes bytes in, $output_bytes bytes out; median of $runs runs"
echo
printf '| %-52s | %10s | %12s |\n' "measurement" "ms" "vs I/O floor"
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..54})" "$(printf -- '-%.0s' {1..12})" "$(printf -- '-%.0s' {1..14})"
printf '| %-52s | %10s | %12s |\n' "I/O floor (cp input, write output size, fsync)" "$floor" "1.00"
printf '| %-52s | %10s | %12s |\n' "ohmira-bench, the command inside the process" "$analysis_median" "$(ratio "$analysis_median" "$floor")"
printf '| %-52s | %10s | %12s |\n' "ohmira-bench, whole process" "$whole_median" "$(ratio "$whole_median" "$floor")"
printf '| %-52s | %10s | %12s |\n' "ohmira-cli convert FILE -o OUT, whole process" "$cli_file_median" "$(ratio "$cli_file_median" "$floor")"
printf '| %-52s | %10s | %12s |\n' "ohmira-cli convert FILE >OUT, whole process" "$cli_stdout_median" "$(ratio "$cli_stdout_median" "$floor")"
for awk_name in "${awks[@]}"; do
  printf '| %-52s | %10s | %12s |\n' "LC_ALL=C $awk_name, the same rows" "${awk_median[$awk_name]}" "$(ratio "${awk_median[$awk_name]}" "$floor")"
done
echo
echo "Japanese lines, $lines of them (half «４７００», a third «抵抗4700Ω», the rest plain values):"
echo "  CP932, $(stat -c %s "$japanese_cp932") bytes: $japanese_cp932_median ms; UTF-8 without the mark," \
  "$(stat -c %s "$japanese_utf8") bytes: $japanese_utf8_median ms (the command inside the process);" \
  "ASCII: $analysis_median ms; peak resident memory $(mib "$japanese_rss_max") MiB"
echo "Peak resident memory of ohmira-cli convert: $(mib "$cli_rss_max") MiB"
echo "ohmira-cli bands 4k7, whole process: median $cli_start_median ms of $startup_runs runs"
echo "ohmira-cli ${find_args[*]}, whole process: median $cli_find_median ms of $startup_runs runs"
echo "ohmira-cli ${find_e192_args[*]}, whole process: median $cli_find_e192_median ms of $startup_runs runs"
echo "ohmira-cli ${divider_args[*]}, whole process: median $cli_divider_median ms of $startup_runs runs"
echo "Peak resident memory of ohmira-bench: $(mib "$rss_max") MiB"
echo "Peak resident memory of ohmira-bench on a line of $long_line_mib MiB: $(mib "$long_line_rss") MiB;" \
  "on $no_line_end_mib MiB without a line end: $(mib "$no_line_end_rss") MiB;" \
  "on $many_lines lines: $(mib "$many_lines_rss") MiB"
echo "ohmira-bench (whole process) against $fastest_awk: $(ratio "$whole_median" "${awk_median[$fastest_awk]}")×"
echo
echo "Start-up on the offscreen platform: median of $startup_runs runs"
echo
printf '| %-30s | %18s | %18s |\n' "program" "first idle, ms" "whole process, ms"
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..32})" "$(printf -- '-%.0s' {1..20})" "$(printf -- '-%.0s' {1..20})"
printf '| %-30s | %18s | %18s |\n' "ohmira-bench --startup" "$ohmira_idle" "$ohmira_start"
printf '| %-30s | %18s | %18s |\n' "minimal Qt widget program" "$minimal_idle_median" "$minimal_start"
printf '| %-30s | %18s | %18s |\n' "ratio" "$(ratio "$ohmira_idle" "$minimal_idle_median")" "$(ratio "$ohmira_start" "$minimal_start")"
printf '| %-30s | %18s | %18s |\n' "minimal, one Japanese label" "$japanese_idle_median" "$japanese_start"
printf '| %-30s | %18s | %18s |\n' "ratio to that" "$(ratio "$ohmira_idle" "$japanese_idle_median")" "$(ratio "$ohmira_start" "$japanese_start")"
"$bin/ohmira-bench-parts-window" >"$work/parts-window.out" 2>/dev/null
parts_window() { awk -v key="parts_window_$1" '$1 == key { print $2 }' "$work/parts-window.out"; }
echo
echo "Parts-list window, first paint after the list was read, each in a new process (median of 15):"
echo "  an empty list: $(parts_window empty_ms) ms; 10,000 lines of 10,000 values: $(parts_window full_ms) ms"
echo
echo "Goals:"
goal "whole process against the I/O floor" "$(ratio "$whole_median" "$floor")" "<=" 3
goal "whole process against $fastest_awk" "$(ratio "$whole_median" "${awk_median[$fastest_awk]}")" "<" 1
goal "peak resident memory, MiB" "$(mib "$rss_max")" "<" 64
goal "ohmira-cli convert -o against the window's analysis (whole process)" "$(ratio "$cli_file_median" "$whole_median")" "<=" 1.2
goal "ohmira-cli convert to standard output against the window's analysis" "$(ratio "$cli_stdout_median" "$whole_median")" "<=" 1.2
goal "ohmira-cli convert against $fastest_awk" "$(ratio "$cli_file_median" "${awk_median[$fastest_awk]}")" "<" 1
goal "ohmira-cli convert peak resident memory, MiB" "$(mib "$cli_rss_max")" "<" 64
goal "ohmira-cli bands 4k7, whole process, ms" "$cli_start_median" "<" 10
goal "ohmira-cli ${find_args[*]} against bands 4k7 (whole process), ms more" "$(awk -v a="$cli_find_median" -v b="$cli_start_median" 'BEGIN { printf "%.2f", a - b }')" "<" 3
goal "ohmira-cli ${find_e192_args[*]} against bands 4k7 (whole process), ms more" "$(awk -v a="$cli_find_e192_median" -v b="$cli_start_median" 'BEGIN { printf "%.2f", a - b }')" "<=" 20
goal "ohmira-cli ${divider_args[*]} against bands 4k7 (whole process), ms more" "$(awk -v a="$cli_divider_median" -v b="$cli_start_median" 'BEGIN { printf "%.2f", a - b }')" "<=" 20
goal "Japanese CP932 lines against ASCII lines" "$(ratio "$japanese_cp932_median" "$analysis_median")" "<=" 2
goal "Japanese UTF-8 lines against ASCII lines" "$(ratio "$japanese_utf8_median" "$analysis_median")" "<=" 2
goal "peak resident memory, Japanese lines, MiB" "$(mib "$japanese_rss_max")" "<" 16
goal "start-up to the first idle loop against the minimal program" "$(ratio "$ohmira_idle" "$minimal_idle_median")" "<" 1.5
goal "start-up to the first idle loop against the minimal program with a Japanese label" "$(ratio "$ohmira_idle" "$japanese_idle_median")" "<=" 1.2
goal "peak resident memory, one line of $long_line_mib MiB, MiB" "$(mib "$long_line_rss")" "<" 32
goal "peak resident memory, $no_line_end_mib MiB without a line end, MiB" "$(mib "$no_line_end_rss")" "<" 32
goal "peak resident memory, $many_lines lines, MiB" "$(mib "$many_lines_rss")" "<" 32
goal "parts-list window's first paint, 10,000 lines against none" "$(parts_window ratio)" "<=" 1.2
# The parts-list reader, with goals of its own.
parts_status=0
bash "$(dirname "$0")/run_parts_bench.sh" "$build" || parts_status=$?
if [ "$parts_status" -ne 0 ]; then
  exit "$parts_status"
fi
if [ "$missed" -ne 0 ] && [ "${BENCH_STRICT:-0}" = 1 ]; then
  exit 1
fi
