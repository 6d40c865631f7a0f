#!/usr/bin/env bash
# Whole-process benchmark of the merge tool: Unitext merging 200 quote files of 1 MiB each
# (UTF-8 with and without mark, UTF-16 LE and GB18030; CR LF and LF; Chinese lines that
# repeat a lot) against `cat` reading the same files, both timed by hyperfine in one run.
# Prints each throughput and Unitext's share of cat's. The goal is a share of at least 1/3.
#
# Usage: bench/merge.sh [UNITEXT] [--files N] [--size BYTES]
#   UNITEXT  the merge tool to time (default: build/release/app/Unitext); nothing is built.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
unitext=$root/build/release/app/Unitext
files=200
size=$((1024 * 1024))
while [ $# -gt 0 ]; do
    case $1 in
    --files) files=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    -h | --help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "merge.sh: unknown option $1" >&2; exit 2 ;;
    *) unitext=$1; shift ;;
    esac
done

die() { echo "merge.sh: $*" >&2; exit 1; }
[ -x "$unitext" ] || die "no merge tool at $unitext (build it: cmake --build <dir> --target Unitext)"
command -v hyperfine >/dev/null || die "hyperfine is not installed"
command -v python3 >/dev/null || die "python3 is not installed"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/mottobar-merge.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
data=$tmp/Data
mkdir "$data"

# The quote files: lines drawn at random from a pool of 20000, so most lines repeat.
python3 - "$data" "$files" "$size" <<'PY'
import random, sys
folder, count, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(20240601)
chars = ("天行健君子以自强不息地势坤厚德载物学而时习之不亦说乎有朋自远方来乐知人"
         "不愠温故新可为师矣三必我焉择其善者从改千里始于足下路漫修吾将上下求索")
punct = "，。；！？"
pool = []
for i in range(20000):
    body = "".join(rng.choice(chars) for _ in range(rng.randint(8, 30)))
    pool.append("第%d条：%s%s" % (i, body, rng.choice(punct)))
kinds = [("utf-8", b"\xef\xbb\xbf"), ("utf-8", b""), ("utf-16-le", b"\xff\xfe"), ("gb18030", b"")]
for n in range(count):
    codec, mark = kinds[n % len(kinds)]
    breaks = "\r\n" if n % 2 == 0 else "\n"
    out = bytearray(mark)
    while True:
        line = (rng.choice(pool) + breaks).encode(codec)
        if len(out) + len(line) > size:
            break
        out += line
    with open("%s/q%03d.txt" % (folder, n), "wb") as f:
        f.write(out)
PY
total=$(cat "$data"/q*.txt | wc -c)

status=0
"$unitext" --data "$data" || status=$?
[ "$status" -eq 0 ] || die "$unitext --data $data ended with status $status"
echo "files: $files, $total bytes; all.txt: $(wc -c <"$data/all.txt") bytes, $(wc -l <"$data/all.txt") lines"

hyperfine --style basic --warmup 3 --min-runs 10 --export-json "$tmp/times.json" \
    -n cat "cat '$data'/q*.txt > /dev/null" \
    -n Unitext "'$unitext' --data '$data'"

python3 - "$tmp/times.json" "$total" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
total = int(sys.argv[2])
cpu = {name: r["user"] + r["system"] for name, r in results.items()}
for name in ("cat", "Unitext"):
    r = results[name]
    print("%-8s wall: mean %7.1f ms, median %7.1f ms, %7.1f MB/s;  cpu (user+sys): %7.1f ms, %7.1f MB/s" % (
        name, r["mean"] * 1e3, r["median"] * 1e3, total / r["mean"] / 1e6, cpu[name] * 1e3, total / cpu[name] / 1e6))
# Wall time is what the user waits for; processor time is steadier on a busy machine.
wall = results["cat"]["median"] / results["Unitext"]["median"]
share = cpu["cat"] / cpu["Unitext"]
for what, value in (("wall, medians", wall), ("processor time", share)):
    print("Unitext throughput / cat throughput (%s): %.3f  (goal >= 0.333: %s)" % (
        what, value, "met" if value >= 1 / 3 else "NOT met"))
PY
