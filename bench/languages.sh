#!/usr/bin/env bash
# Start-up and memory in each language the windows speak, for the same build: Simplified
# Chinese (the program's own texts, no translation loaded) against Traditional Chinese and
# English (the program's translation and, for Chinese, Qt's own loaded at start-up).
# Interleaved runs on a private Xvfb without a window manager, each copy with its language
# in its settings file and the automatic merge off. Then each copy runs alone for a few
# seconds and its resident memory (VmRSS) is read.
# Goals: start-up (first window and ready) within 1.05x of Simplified; VmRSS at most 1 MiB more.
#
# Usage: bench/languages.sh [--build DIR] [--runs N]   (defaults: build/bench, 20 runs)
set -euo pipefail
source "$(dirname "$0")/common.sh"

build=$bench_build_arg
runs=20
while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        *) bench_die "usage: bench/languages.sh [--build DIR] [--runs N]" ;;
    esac
done
bench_build "$build"
bench_start_x

languages=(zh_CN zh_TW en)
programs=()
for language in "${languages[@]}"; do
    program=$(bench_program_dir "$language")
    bench_quotes 10 "$(dirname "$program")/Data/all.txt"
    bench_settings "$program.ini" AutoMerge=0 "Language=$language"
    programs+=("$program")
done

# One warm-up run each, then the runs; each round starts with the next language, so that
# none always runs right after the same other one.
for i in "${!programs[@]}"; do
    [ -n "$(bench_times "${programs[$i]}")" ] || bench_die "mottobar showed no window (see $bench_tmp/mapwait.log)"
done
for run in $(seq "$runs"); do
    for k in "${!programs[@]}"; do
        i=$(((k + run) % ${#programs[@]}))
        bench_times "${programs[$i]}" >>"$bench_tmp/times.$i"
    done
done

# Resident memory once the program has settled (its options window built, its file read).
rss_kib()
{
    local program=$1 pid kib
    "$program" >/dev/null 2>&1 &
    pid=$!
    sleep 4
    kib=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$kib"
}

echo "Start-up by language, median of $runs runs each (display $DISPLAY, no window manager); goal <= 1.05x, VmRSS <= +1024 KiB"
printf '  %-8s %13s %7s %13s %7s %12s %10s\n' "" "first window" "" "ready" "" "VmRSS" "growth"
map0=$(bench_median_of 1 "$bench_tmp/times.0")
ready0=$(bench_median_of 2 "$bench_tmp/times.0")
rss0=$(rss_kib "${programs[0]}")
for i in "${!programs[@]}"; do
    map=$(bench_median_of 1 "$bench_tmp/times.$i")
    ready=$(bench_median_of 2 "$bench_tmp/times.$i")
    rss=$([ "$i" -eq 0 ] && echo "$rss0" || rss_kib "${programs[$i]}")
    map_ratio=$(bench_ratio "$map" "$map0")
    ready_ratio=$(bench_ratio "$ready" "$ready0")
    printf '  %-8s %10.1f ms %5sx %10.1f ms %5sx %8s KiB %6s KiB %s\n' "${languages[$i]}" "$map" "$map_ratio" \
        "$ready" "$ready_ratio" "$rss" "$((rss - rss0))" \
        "$(bench_verdict "$map_ratio" 1.05) $(bench_verdict "$ready_ratio" 1.05)"
done
