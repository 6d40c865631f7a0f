#!/usr/bin/env bash
# How mottobar scales with the size of its quote file, on a private Xvfb without a
# window manager (MapWait times the first window, see startup.sh):
#  - start-up time with a 100,000-line all.txt against a ten-line one, interleaved;
#    goal: within 1.5x;
#  - resident memory with a 1,000,000-line all.txt (about 50 MB), read a few seconds
#    after the banner appeared, before the options window was ever shown (VmRSS now and
#    the peak VmHWM); goal: below 250 MB. The ten-line program and BareLabel are
#    measured the same way for comparison.
# The merge at start-up is switched off in these folders, so only reading the file counts.
#
# Usage: bench/scale.sh [--build DIR] [--runs N] [--hold SECONDS]
#        (defaults: build/bench, 10 runs each, 5 s)
set -euo pipefail
source "$(dirname "$0")/common.sh"

runs=10
hold=5
build=$bench_build_arg
while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --hold) hold=$2; shift 2 ;;
        *) bench_die "usage: bench/scale.sh [--build DIR] [--runs N] [--hold SECONDS]" ;;
    esac
done

bench_build "$build"
bench_start_x

# quote_program NAME LINES: a program folder whose all.txt has LINES lines.
quote_program()
{
    local program
    program=$(bench_program_dir "$1")
    bench_quotes "$2" "$(dirname "$program")/Data/all.txt"
    bench_settings "$program.ini" AutoMerge=0
    echo "$program"
}
small=$(quote_program small 10)
large=$(quote_program large 100000)
huge=$(quote_program huge 1000000)

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

names=("ten lines" "100,000 lines")
commands=("$small" "$large")
for i in "${!commands[@]}"; do
    [ -n "$(bench_map_ms "${commands[$i]}")" ] || bench_die "mottobar showed no window (see $bench_tmp/mapwait.log)"
done
for run in $(seq "$runs"); do
    for i in "${!commands[@]}"; do
        bench_map_ms "${commands[$i]}" >>"$bench_tmp/times.$i"
    done
done
echo "Start-up to the first mapped window, median of $runs runs each (display $DISPLAY)"
base=$(bench_median <"$bench_tmp/times.0")
large_ms=$(bench_median <"$bench_tmp/times.1")
ratio=$(bench_ratio "$large_ms" "$base")
printf '  %-16s %8.1f ms  (all.txt %s bytes)\n' "${names[0]}" "$base" "$(stat -c %s "$(dirname "$small")/Data/all.txt")"
printf '  %-16s %8.1f ms  (all.txt %s bytes)  %sx ten lines  (goal <= 1.5x: %s)\n' "${names[1]}" "$large_ms" \
    "$(stat -c %s "$(dirname "$large")/Data/all.txt")" "$ratio" "$(bench_verdict "$ratio" 1.5)"

echo "Resident memory ${hold} s after the first window, options window never shown"
for entry in "BareLabel:$bench_barelabel" "ten lines:$small" "1,000,000 lines:$huge"; do
    name=${entry%%:*}
    line=$("$bench_mapwait" --timeout 60 --hold "$hold" -- "${entry#*:}" 2>>"$bench_tmp/mapwait.log") ||
        bench_die "$name showed no window (see $bench_tmp/mapwait.log)"
    map=$(sed -n 's/.*map_ms=\([0-9.]*\).*/\1/p' <<<"$line")
    rss=$(sed -n 's/.*rss_kib=\([0-9]*\).*/\1/p' <<<"$line")
    hwm=$(sed -n 's/.*hwm_kib=\([0-9]*\).*/\1/p' <<<"$line")
    [ -n "$rss" ] && [ -n "$hwm" ] || bench_die "$name ended within $hold s of showing its window"
    verdict=""
    if [ "$name" = "1,000,000 lines" ]; then
        verdict="  (all.txt $(mib $(($(stat -c %s "$(dirname "$huge")/Data/all.txt") / 1024))) MiB; goal peak < 250 MB: $(bench_verdict "$((hwm * 1024))" 250000000))"
    fi
    printf '  %-16s VmRSS %7s MiB  VmHWM %7s MiB  (first window after %.0f ms)%s\n' "$name" "$(mib "$rss")" \
        "$(mib "$hwm")" "$map" "$verdict"
done
