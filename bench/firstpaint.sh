#!/usr/bin/env bash
# First paint: from exec to the first image of the program's window that shows something
# drawn, for mottobar's banner (default settings, so the merge tool runs at start; and
# with the start-up merge off) and for BareLabel (a bare Qt program showing one label),
# interleaved in the same run on a private Xvfb without a window manager. MapWait
# --painted reads the window's pixels about once a millisecond after its MapNotify until
# they hold two different values (text on a plain background). Beside it: the time to the
# map, and the median of each run's time from the map to the paint.
# Goal: mottobar's median within 1.25x of BareLabel's.
#
# Usage: bench/firstpaint.sh [--build DIR] [--runs N] [--before PROGRAM]
#   (defaults: build/bench, 20 runs each; --before: an earlier build of mottobar beside it)
set -euo pipefail
source "$(dirname "$0")/common.sh"

bench_barelabel_and_mottobars "bench/firstpaint.sh [--build DIR] [--runs N] [--before PROGRAM]" "$@"

# One warm-up run each (page cache, font cache), then the interleaved runs.
for i in "${!commands[@]}"; do
    [ -n "$(bench_paint_times "${commands[$i]}")" ] ||
        bench_die "${names[$i]} showed no drawn window (see $bench_tmp/mapwait.log)"
done
# Each round starts with the next program, so that none always runs right after the same
# other one (which of them warmed the caches last shows in the figures).
for run in $(seq "$runs"); do
    for k in "${!commands[@]}"; do
        i=$(((k + run) % ${#commands[@]}))
        bench_paint_times "${commands[$i]}" >>"$bench_tmp/times.$i"
    done
done

echo "First paint, median of $runs runs each (display $DISPLAY, no window manager); ratio against BareLabel, goal <= 1.25x"
printf '  %-30s %13s %13s %13s\n' "" "first window" "map to paint" "first paint"
paint0=$(bench_median_of 2 "$bench_tmp/times.0")
for i in "${!commands[@]}"; do
    [ "$(wc -l <"$bench_tmp/times.$i")" -eq "$runs" ] ||
        echo "warning: ${names[$i]}: only $(wc -l <"$bench_tmp/times.$i") of $runs runs succeeded (see $bench_tmp/mapwait.log)" >&2
    map=$(bench_median_of 1 "$bench_tmp/times.$i")
    paint=$(bench_median_of 2 "$bench_tmp/times.$i")
    gap=$(awk '{ print $2 - $1 }' "$bench_tmp/times.$i" | bench_median)
    verdict=""
    if [ "$i" -gt 0 ]; then
        ratio=$(bench_ratio "$paint" "$paint0")
        verdict="$(printf '%5sx %s' "$ratio" "$(bench_verdict "$ratio" 1.25)")"
    fi
    printf '  %-30s %10.1f ms %10.1f ms %10.1f ms %s\n' "${names[$i]}" "$map" "$gap" "$paint" "$verdict"
done
if [ "${#commands[@]}" -gt 3 ]; then
    # The earlier build is the last command; this one with the same settings the second.
    last=$((${#commands[@]} - 1))
    echo "mottobar / before, default settings: first window" \
        "$(bench_ratio "$(bench_median_of 1 "$bench_tmp/times.1")" "$(bench_median_of 1 "$bench_tmp/times.$last")")x," \
        "first paint $(bench_ratio "$(bench_median_of 2 "$bench_tmp/times.1")" "$(bench_median_of 2 "$bench_tmp/times.$last")")x"
fi
