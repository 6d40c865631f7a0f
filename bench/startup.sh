#!/usr/bin/env bash
# Start-up time: from exec to the first top-level window being mapped, for mottobar and
# for BareLabel (a bare Qt program showing one label), interleaved in the same run on a
# private Xvfb without a window manager, where MapWait sees each window's MapNotify
# directly. Also the time until the program is ready: its event loop answers an event
# sent right after the map (mottobar builds its options window and reads its quote file
# after showing the banner). Goal: mottobar's median within 1.2x of BareLabel's.
#
# Usage: bench/startup.sh [--build DIR] [--runs N] [--before PROGRAM]
#   (defaults: build/bench, 20 runs each; --before: an earlier build of mottobar beside it)
set -euo pipefail
source "$(dirname "$0")/common.sh"

bench_barelabel_and_mottobars "bench/startup.sh [--build DIR] [--runs N] [--before PROGRAM]" "$@"

# One warm-up run each (page cache, font cache), then the interleaved runs.
for i in "${!commands[@]}"; do
    [ -n "$(bench_times "${commands[$i]}")" ] || bench_die "${names[$i]} showed no window (see $bench_tmp/mapwait.log)"
done
# Each round starts with the next program, so that none always runs right after the same
# other one (which of them warmed the caches last shows in the figures).
for run in $(seq "$runs"); do
    for k in "${!commands[@]}"; do
        i=$(((k + run) % ${#commands[@]}))
        bench_times "${commands[$i]}" >>"$bench_tmp/times.$i"
    done
done

echo "Start-up, median of $runs runs each (display $DISPLAY, no window manager); ratios against BareLabel, goal <= 1.2x"
printf '  %-30s %13s %11s %13s\n' "" "first window" "" "ready"
map0=$(bench_median_of 1 "$bench_tmp/times.0")
ready0=$(bench_median_of 2 "$bench_tmp/times.0")
printf '  %-30s %10.1f ms %11s %10.1f ms\n' "${names[0]}" "$map0" "" "$ready0"
for i in "${!commands[@]}"; do
    [ "$i" -gt 0 ] || continue
    map=$(bench_median_of 1 "$bench_tmp/times.$i")
    ready=$(bench_median_of 2 "$bench_tmp/times.$i")
    map_ratio=$(bench_ratio "$map" "$map0")
    ready_ratio=$(bench_ratio "$ready" "$ready0")
    printf '  %-30s %10.1f ms %5sx %-4s %10.1f ms %5sx %s\n' "${names[$i]}" "$map" "$map_ratio" \
        "$(bench_verdict "$map_ratio" 1.2)" "$ready" "$ready_ratio" "$(bench_verdict "$ready_ratio" 1.2)"
done
if [ "${#commands[@]}" -gt 3 ]; then
    # The earlier build is the last command; this one with the same settings the second.
    last=$((${#commands[@]} - 1))
    echo "mottobar / before, default settings: first window" \
        "$(bench_ratio "$(bench_median_of 1 "$bench_tmp/times.1")" "$(bench_median_of 1 "$bench_tmp/times.$last")")x," \
        "ready $(bench_ratio "$(bench_median_of 2 "$bench_tmp/times.1")" "$(bench_median_of 2 "$bench_tmp/times.$last")")x"
fi
