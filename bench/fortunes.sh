#!/usr/bin/env bash
# Start-up with Debian's quote collections: all of fortunes-zh and fortunes-min merged into
# all.txt by the merge tool (in the fortune form, entries whole: about 25,000 lines,
# 2.2 MB) against the sample file, on a private Xvfb without a window manager (MapWait
# times the first window and the program being ready, see startup.sh), interleaved;
# medians. The merge at start-up is off in both folders, so reading the file and finding
# its entries counts. Goal: ready within 1.3x of the sample file.
#
# Usage: bench/fortunes.sh [--build DIR] [--runs N]   (defaults: build/bench, 10 runs each)
# Needs the packages fortunes-zh and fortunes-min (scripts/deps test installs them).
set -euo pipefail
source "$(dirname "$0")/common.sh"

runs=10
build=$bench_build_arg
while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        *) bench_die "usage: bench/fortunes.sh [--build DIR] [--runs N]" ;;
    esac
done
fortunes=/usr/share/games/fortunes
[ -f "$fortunes/tang300" ] && [ -f "$fortunes/fortunes" ] ||
    bench_die "fortunes-zh and fortunes-min are not installed (scripts/deps test installs them)"

bench_build "$build"
bench_start_x

sample=$(bench_program_dir sample)
cp "$bench_root/resources/samples/zh_CN/格言.txt" "$(dirname "$sample")/Data/all.txt"
bench_settings "$sample.ini" AutoMerge=0

collections=$(bench_program_dir collections unitext)
data=$(dirname "$collections")/Data
for file in "$fortunes"/*; do
    case $file in *.dat | *.u8) continue ;; esac
    cp "$file" "$data/$(basename "$file").txt"
done
"$(dirname "$collections")/Unitext" --data "$data" >/dev/null 2>&1 || bench_die "the merge tool failed on $data"
find "$data" -type f ! -name all.txt -delete
bench_settings "$collections.ini" AutoMerge=0
entries=$(tr -d '\r' <"$data/all.txt" | grep -cx "%" || true)

names=("sample file" "collections")
bench_interleaved_times "$runs" "$sample" "$collections"
echo "Start-up, median of $runs runs each (display $DISPLAY); ratio against the sample file, goal <= 1.3x"
map0=$(bench_median_of 1 "$bench_tmp/times.0")
ready0=$(bench_median_of 2 "$bench_tmp/times.0")
map1=$(bench_median_of 1 "$bench_tmp/times.1")
ready1=$(bench_median_of 2 "$bench_tmp/times.1")
ratio=$(bench_ratio "$ready1" "$ready0")
printf '  %-12s first window %8.1f ms, ready %8.1f ms (all.txt %s bytes, %s lines)\n' "${names[0]}" "$map0" "$ready0" \
    "$(stat -c %s "$(dirname "$sample")/Data/all.txt")" "$(wc -l <"$(dirname "$sample")/Data/all.txt")"
printf '  %-12s first window %8.1f ms, ready %8.1f ms, %sx %s (all.txt %s bytes, %s lines, %s entries)\n' \
    "${names[1]}" "$map1" "$ready1" "$ratio" "$(bench_verdict "$ratio" 1.3)" "$(stat -c %s "$data/all.txt")" \
    "$(wc -l <"$data/all.txt")" "$entries"
