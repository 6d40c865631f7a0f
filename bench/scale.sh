#!/usr/bin/env bash
# How mottobar scales with the size of its quote file, on a private Xvfb without a
# window manager (MapWait times the first window, see startup.sh):
#  - start-up time with a 100,000-line all.txt against a ten-line one, interleaved: to the
#    first window and until the program is ready (it reads its quote file after showing
#    the banner, so only the second includes the reading); goal: within 1.5x;
#  - resident memory with a 1,000,000-line all.txt (about 50 MB), read a few seconds
#    after the banner appeared, before the options window was ever shown (VmRSS now and
#    the peak VmHWM); goal: below 250 MB. The ten-line program and BareLabel are
#    measured the same way for comparison;
#  - then, for ten and 1,000,000 lines, the options window is opened (the banner's menu
#    offers "选项(&O)" where there is no tray): how long it takes to appear, and the memory
#    a few seconds later.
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
bench_interleaved_times "$runs" "$small" "$large"
echo "Start-up, median of $runs runs each (display $DISPLAY); ratios against ten lines, goal <= 1.5x"
printf '  %-16s %13s %11s %13s\n' "" "first window" "" "ready"
map0=$(bench_median_of 1 "$bench_tmp/times.0")
ready0=$(bench_median_of 2 "$bench_tmp/times.0")
map1=$(bench_median_of 1 "$bench_tmp/times.1")
ready1=$(bench_median_of 2 "$bench_tmp/times.1")
map_ratio=$(bench_ratio "$map1" "$map0")
ready_ratio=$(bench_ratio "$ready1" "$ready0")
printf '  %-16s %10.1f ms %11s %10.1f ms %11s (all.txt %s bytes)\n' "${names[0]}" "$map0" "" "$ready0" "" \
    "$(stat -c %s "$(dirname "$small")/Data/all.txt")"
printf '  %-16s %10.1f ms %5sx %-4s %10.1f ms %5sx %-4s (all.txt %s bytes)\n' "${names[1]}" "$map1" "$map_ratio" \
    "$(bench_verdict "$map_ratio" 1.5)" "$ready1" "$ready_ratio" "$(bench_verdict "$ready_ratio" 1.5)" \
    "$(stat -c %s "$(dirname "$large")/Data/all.txt")"

echo "Resident memory ${hold} s after the first window, options window never shown"
for entry in "BareLabel:$bench_barelabel" "ten lines:$small" "1,000,000 lines:$huge"; do
    name=${entry%%:*}
    line=$("$bench_mapwait" --timeout 60 --ready --hold "$hold" -- "${entry#*:}" 2>>"$bench_tmp/mapwait.log") ||
        bench_die "$name showed no window (see $bench_tmp/mapwait.log)"
    ready=$(sed -n 's/.*ready_ms=\([0-9.]*\).*/\1/p' <<<"$line")
    rss=$(sed -n 's/.*rss_kib=\([0-9]*\).*/\1/p' <<<"$line")
    hwm=$(sed -n 's/.*hwm_kib=\([0-9]*\).*/\1/p' <<<"$line")
    [ -n "$rss" ] && [ -n "$hwm" ] || bench_die "$name ended within $hold s of showing its window"
    verdict=""
    if [ "$name" = "1,000,000 lines" ]; then
        verdict="  (all.txt $(mib $(($(stat -c %s "$(dirname "$huge")/Data/all.txt") / 1024))) MiB; goal peak < 250 MB: $(bench_verdict "$((hwm * 1024))" 250000000))"
    fi
    printf '  %-16s VmRSS %7s MiB  VmHWM %7s MiB  (ready after %.0f ms)%s\n' "$name" "$(mib "$rss")" \
        "$(mib "$hwm")" "$ready" "$verdict"
done

# options_memory NAME PROGRAM: opens the options window through the banner's menu and
# reports how long it took to appear and the memory before and after.
options_memory()
{
    local name=$1 program=$2 pid banner started shown before after
    "$program" >/dev/null 2>&1 &
    pid=$!
    bench_pids+=("$pid")
    bench_wait "$name's banner" 30 xdotool search --onlyvisible --pid "$pid"
    banner=$(xdotool search --onlyvisible --pid "$pid" | head -1)
    sleep "$hold"
    before=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    eval "$(xdotool getwindowgeometry --shell "$banner")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    bench_wait "$name's banner menu" 10 test "$(xdotool search --onlyvisible --pid "$pid" | wc -l)" -gt 1
    started=$(date +%s%N)
    xdotool key o
    bench_wait "$name's options window" 60 xdotool search --all --onlyvisible --pid "$pid" --name '^选项$'
    shown=$((($(date +%s%N) - started) / 1000000))
    sleep "$hold"
    after=$(awk '/^VmRSS:/ { rss = $2 } /^VmHWM:/ { hwm = $2 } END { printf "VmRSS %.1f MiB, VmHWM %.1f MiB", rss / 1024, hwm / 1024 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    printf '  %-16s shown after %5d ms; VmHWM before %7s MiB; after: %s\n' "$name" "$shown" "$(mib "$before")" "$after"
}
echo "Opening the options window (banner menu, \"选项(&O)\"), memory $hold s later"
options_memory "ten lines" "$small"
options_memory "1,000,000 lines" "$huge"
