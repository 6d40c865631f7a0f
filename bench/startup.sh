#!/usr/bin/env bash
# Start-up time: from exec to the first top-level window being mapped, for mottobar and
# for BareLabel (a bare Qt program showing one label), interleaved in the same run on a
# private Xvfb without a window manager, where MapWait sees each window's MapNotify
# directly. Goal: mottobar's median within 1.2x of BareLabel's.
#
# Usage: bench/startup.sh [--build DIR] [--runs N]   (defaults: build/bench, 20 runs each)
set -euo pipefail
source "$(dirname "$0")/common.sh"

runs=20
build=$bench_build_arg
while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        *) bench_die "usage: bench/startup.sh [--build DIR] [--runs N]" ;;
    esac
done

bench_build "$build"
bench_start_x

# mottobar as a user gets it: the merge tool beside it and default settings, so the
# start-up runs the merge. A second copy has the automatic merge switched off, to show
# what the merge tool's own start costs. Neither run saves settings (they are killed).
default=$(bench_program_dir default unitext)
bench_quotes 10 "$(dirname "$default")/Data/quotes.txt"
nomerge=$(bench_program_dir nomerge)
bench_quotes 10 "$(dirname "$nomerge")/Data/all.txt"
bench_settings "$nomerge.ini" AutoMerge=0

names=(BareLabel "mottobar (default settings)" "mottobar (no merge at start)")
commands=("$bench_barelabel" "$default" "$nomerge")

# One warm-up run each (page cache, font cache), then the interleaved runs.
for i in "${!commands[@]}"; do
    [ -n "$(bench_map_ms "${commands[$i]}")" ] || bench_die "${names[$i]} showed no window (see $bench_tmp/mapwait.log)"
done
for run in $(seq "$runs"); do
    for i in "${!commands[@]}"; do
        bench_map_ms "${commands[$i]}" >>"$bench_tmp/times.$i"
    done
done

echo "Start-up to the first mapped window, median of $runs runs each (display $DISPLAY, no window manager)"
base=$(bench_median <"$bench_tmp/times.0")
printf '  %-30s %8.1f ms\n' "${names[0]}" "$base"
for i in 1 2; do
    median=$(bench_median <"$bench_tmp/times.$i")
    ratio=$(bench_ratio "$median" "$base")
    printf '  %-30s %8.1f ms  %sx BareLabel  (goal <= 1.2x: %s)\n' "${names[$i]}" "$median" "$ratio" \
        "$(bench_verdict "$ratio" 1.2)"
done
