#!/usr/bin/env bash
# Start-up with a big data folder: mottobar with about 200 MB of quote files in Data
# (several files of distinct Chinese lines), against mottobar with an empty Data folder,
# both with the merge tool beside them and default settings, so the merge runs at start
# (asynchronously: the program goes on meanwhile and reads the data folder when the merge
# tool has ended). Interleaved runs on a private Xvfb without a window manager, timed by
# MapWait --ready: the first window mapped and the program answering events; medians.
# Goal: the big folder's ready time within 1.3x of the empty one's.
# Every run starts from the same state: a fresh Data folder (hard links to the quote
# files made once, an empty all.txt) and no settings file; the program and its merge
# tool are ended after each run, and the script checks that nothing of them is left.
# Then, for information, one more run of each that lets the merge finish: MapWait --watch
# keeps pinging the banner for S seconds after the first answer and reports the longest
# wait for an answer (the program reading the merged all.txt, for one), the script notes
# when the merge tool ended and the size of all.txt; VmRSS and VmHWM at the end.
#
# Usage: bench/bigdata.sh [--build DIR] [--runs N] [--megabytes M] [--files F] [--watch S]
#        (defaults: build/bench, 5 runs each, 200 MB in 8 files, 20 s)
set -euo pipefail
source "$(dirname "$0")/common.sh"

runs=5
megabytes=200
files=8
watch=20
build=$bench_build_arg
while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --megabytes) megabytes=$2; shift 2 ;;
        --files) files=$2; shift 2 ;;
        --watch) watch=$2; shift 2 ;;
        *) bench_die "usage: bench/bigdata.sh [--build DIR] [--runs N] [--megabytes M] [--files F] [--watch S]" ;;
    esac
done

bench_build "$build"
bench_start_x

# The quote files, made once: lines numbered from 1,000,000 on are 53 bytes in UTF-8, and
# no line is in two files, so the merged all.txt is as big as all of them.
source_dir=$bench_tmp/quotes
mkdir "$source_dir"
lines=$((megabytes * 1000000 / 53 / files))
makers=()
for f in $(seq 0 $((files - 1))); do
    bench_quotes "$lines" "$source_dir/quotes$f.txt" $((1000000 + f * lines)) &
    makers+=("$!")
done
wait "${makers[@]}"
total_bytes=$(cat "$source_dir"/*.txt | wc -c)

big=$(bench_program_dir big unitext)
empty=$(bench_program_dir empty unitext)

# fresh_data PROGRAM [SOURCE]: the program's Data folder as at the first run: hard links
# to SOURCE's quote files (none without), an empty all.txt; no settings file.
fresh_data()
{
    local dir
    dir=$(dirname "$1")
    rm -rf "$dir/Data" "$dir/mottobar.ini"
    mkdir "$dir/Data"
    if [ -n "${2:-}" ]; then
        ln "$2"/*.txt "$dir/Data/"
    fi
    : >"$dir/Data/all.txt"
}

# nothing_left: waits up to 5 s for every process started from the program folders (the
# program, its merge tool) to be gone; dies naming them otherwise.
nothing_left()
{
    local tries=100
    while pgrep -f -- "$bench_tmp/" >/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || bench_die "still running after a run: $(pgrep -af -- "$bench_tmp/" | tr '\n' ';')"
        sleep 0.05
    done
}

names=("empty Data" "$(awk -v b="$total_bytes" 'BEGIN { printf "%.0f", b / 1e6 }') MB in $files files")
commands=("$empty" "$big")
sources=("" "$source_dir")

# run I: one timed start of program I from a fresh folder.
run()
{
    fresh_data "${commands[$1]}" "${sources[$1]}"
    bench_times "${commands[$1]}"
    nothing_left
}

# One warm-up run each (page cache, font cache), then the interleaved runs.
for i in "${!commands[@]}"; do
    [ -n "$(run "$i")" ] || bench_die "mottobar (${names[$i]}) showed no window (see $bench_tmp/mapwait.log)"
done
for r in $(seq "$runs"); do
    for i in "${!commands[@]}"; do
        run "$i" >>"$bench_tmp/times.$i"
    done
done

echo "Start-up with the merge at start, median of $runs runs each (display $DISPLAY); ratio against the empty Data folder, goal <= 1.3x"
printf '  %-24s %13s %13s\n' "" "first window" "ready"
ready0=$(bench_median_of 2 "$bench_tmp/times.0")
for i in "${!commands[@]}"; do
    [ "$(wc -l <"$bench_tmp/times.$i")" -eq "$runs" ] ||
        echo "warning: ${names[$i]}: only $(wc -l <"$bench_tmp/times.$i") of $runs runs succeeded (see $bench_tmp/mapwait.log)" >&2
    map=$(bench_median_of 1 "$bench_tmp/times.$i")
    ready=$(bench_median_of 2 "$bench_tmp/times.$i")
    verdict=""
    if [ "$i" -gt 0 ]; then
        ratio=$(bench_ratio "$ready" "$ready0")
        verdict="$(printf '%5sx %s' "$ratio" "$(bench_verdict "$ratio" 1.3)")"
    fi
    printf '  %-24s %10.1f ms %10.1f ms %s\n' "${names[$i]}" "$map" "$ready" "$verdict"
done
# Few runs: each one's figure as well.
for i in "${!commands[@]}"; do
    printf '  %-24s ready in each run: %s ms\n' "${names[$i]}" \
        "$(awk '{ printf "%s%.0f", (NR > 1 ? ", " : ""), $2 }' "$bench_tmp/times.$i")"
done

echo "After the start (one run each, watched for $watch s after the first answer)"
for i in "${!commands[@]}"; do
    program=${commands[$i]}
    fresh_data "$program" "${sources[$i]}"
    started=$(date +%s%N)
    "$bench_mapwait" --timeout $((watch + 60)) --ready --watch "$watch" --hold 0.1 -- "$program" \
        >"$bench_tmp/watch.$i" 2>>"$bench_tmp/mapwait.log" &
    watcher=$!
    bench_pids+=("$watcher")
    # The merge tool's end, seen from here (every 50 ms).
    merged=""
    seen=0
    while kill -0 "$watcher" 2>/dev/null; do
        if pgrep -f -- "$(dirname "$program")/Unitext" >/dev/null; then
            seen=1
        elif [ "$seen" = 1 ] || [ -s "$(dirname "$program")/Data/all.txt" ]; then
            merged=$((($(date +%s%N) - started) / 1000000))
            break
        fi
        sleep 0.05
    done
    wait "$watcher" || bench_die "mottobar (${names[$i]}) failed while watched (see $bench_tmp/mapwait.log)"
    nothing_left
    line=$(cat "$bench_tmp/watch.$i")
    merge_note="merge tool ended about $merged ms after exec"
    [ -n "$merged" ] || merge_note="merge tool never seen running (it ended within moments)"
    field() { sed -n "s/.*$1=\\([0-9.]*\\).*/\\1/p" <<<"$line"; }
    printf '  %-24s %s; longest wait for an answer %.1f ms (ping sent %.0f ms after exec; %s answered)\n' \
        "${names[$i]}" "$merge_note" "$(field longest_ms)" "$(field longest_at_ms)" "$(field pings)"
    printf '  %-24s all.txt %s bytes; VmRSS %s MiB, VmHWM %s MiB\n' "" \
        "$(stat -c %s "$(dirname "$program")/Data/all.txt")" \
        "$(awk -v k="$(field rss_kib)" 'BEGIN { printf "%.1f", k / 1024 }')" \
        "$(awk -v k="$(field hwm_kib)" 'BEGIN { printf "%.1f", k / 1024 }')"
done
