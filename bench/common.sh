# Shared by the whole-process benchmarks (startup.sh, firstpaint.sh, scale.sh, bigdata.sh,
# idle.sh); sourced, not run.
# Gives a private X display (optionally with the desktop mottobar expects: openbox,
# xcompmgr and trayer), program folders with their own Data, quote files, the Release
# build and small statistics. Everything started here is ended on exit.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench_pids=()
bench_tmp=$(mktemp -d "${TMPDIR:-/tmp}/mottobar-bench.XXXXXX")

bench_cleanup()
{
    local pid
    for pid in "${bench_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${bench_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$bench_tmp"
}
trap bench_cleanup EXIT
trap 'exit 130' INT TERM

bench_die()
{
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# What every program started here sees: the X11 platform, a private runtime folder, no
# session bus (so the tray icon docks through XEmbed into trayer).
mkdir -m 700 "$bench_tmp/runtime"
export XDG_RUNTIME_DIR=$bench_tmp/runtime QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

# bench_build DIR: configures DIR as a Release build when needed and builds what the
# benchmarks run. Sets bench_build_dir, bench_mottobar, bench_unitext, bench_mapwait,
# bench_barelabel, bench_minimalbanner.
bench_build()
{
    local dir=$1
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$bench_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOTTOBAR_BENCH=ON >/dev/null ||
            bench_die "cannot configure $dir"
    fi
    grep -q '^CMAKE_BUILD_TYPE:STRING=Release' "$dir/CMakeCache.txt" ||
        echo "warning: $dir is not a Release build; the figures will not be representative" >&2
    cmake --build "$dir" --target mottobar Unitext BareLabel MinimalBanner MapWait >/dev/null ||
        bench_die "building in $dir failed (run: cmake --build $dir --target mottobar)"
    bench_build_dir=$(cd "$dir" && pwd)
    bench_mottobar=$bench_build_dir/app/mottobar
    bench_unitext=$bench_build_dir/app/Unitext
    bench_mapwait=$bench_build_dir/bench/MapWait
    bench_barelabel=$bench_build_dir/bench/baselines/BareLabel
    bench_minimalbanner=$bench_build_dir/bench/baselines/MinimalBanner
}

# bench_wait WHAT SECONDS COMMAND...: repeats COMMAND until it succeeds; dies after SECONDS.
bench_wait()
{
    local what=$1 seconds=$2
    shift 2
    local tries=$((seconds * 20))
    while [ "$tries" -gt 0 ]; do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
        tries=$((tries - 1))
    done
    bench_die "$what was not ready within $seconds s"
}

# bench_start_x: starts Xvfb (1280x800x24) on a free display number and exports DISPLAY.
# -noreset: Xvfb would otherwise reset whenever its last client leaves (between two
# MapWait runs) and turn the next client away.
bench_start_x()
{
    local n pid out
    for n in $(seq $((150 + $$ % 50)) 299); do
        if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
            continue
        fi
        out=$bench_tmp/xvfb.$n
        Xvfb ":$n" -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset >"$out" 2>/dev/null &
        pid=$!
        for _ in $(seq 100); do
            if [ -s "$out" ]; then
                bench_pids+=("$pid")
                export DISPLAY=:$n
                return 0
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    bench_die "could not start Xvfb"
}

bench_has_wm() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# bench_start_desktop: openbox, xcompmgr and a tray (trayer, 150x28 at the bottom right,
# reserving its strip of the screen), each waited for.
bench_start_desktop()
{
    openbox >/dev/null 2>&1 &
    bench_pids+=("$!")
    bench_wait openbox 5 bench_has_wm
    xcompmgr >/dev/null 2>&1 &
    bench_pids+=("$!")
    bench_wait xcompmgr 5 xdotool search --name '^xcompmgr$'
    trayer --edge bottom --align right --widthtype pixel --width 150 --height 28 \
        --SetDockType true --SetPartialStrut true --transparent false >/dev/null 2>&1 &
    bench_pids+=("$!")
    bench_wait trayer 5 xdotool search --onlyvisible --class trayer
}

# bench_program_dir NAME [unitext]: a fresh folder with a copy of mottobar (and of the
# merge tool when asked), so that its Data folder and settings file are its own.
# Prints the program's path.
bench_program_dir()
{
    local dir=$bench_tmp/$1
    mkdir -p "$dir/Data"
    cp "$bench_mottobar" "$dir/mottobar"
    if [ "${2:-}" = unitext ]; then
        cp "$bench_unitext" "$dir/Unitext"
    fi
    echo "$dir/mottobar"
}

# bench_quotes COUNT FILE [FIRST]: COUNT distinct Chinese lines, about 52 bytes each in
# UTF-8, numbered from FIRST (1) on, so that files made with different FIRSTs share none.
bench_quotes()
{
    awk -v n="$1" -v first="${3:-1}" \
        'BEGIN { for (i = first; i < first + n; i++) printf "第%d条：天行健，君子以自强不息。\n", i }' >"$2"
}

# bench_settings FILE KEY=VALUE...: a settings file with only a [MainForm] section.
bench_settings()
{
    local file=$1
    shift
    {
        echo "[MainForm]"
        printf '%s\n' "$@"
    } >"$file"
}

# bench_median: the median of the numbers on standard input.
bench_median()
{
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# bench_ratio A B: A / B with two decimals.
bench_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "inf" }'; }

# bench_verdict VALUE LIMIT: "ok" when VALUE <= LIMIT, otherwise "OVER".
bench_verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v != "inf" && v + 0 <= l + 0) ? "ok" : "OVER" }'; }

# bench_times PROGRAM [ARG...]: two numbers, in milliseconds from exec: the first window
# mapped, and the program ready (its event loop answered a _NET_WM_PING sent right after
# the map, so work it does after showing the window counts). Nothing when it failed.
bench_times()
{
    "$bench_mapwait" --timeout 60 --ready -- "$@" 2>>"$bench_tmp/mapwait.log" |
        sed -n 's/^map_ms=\([0-9.]*\) ready_ms=\([0-9.]*\).*/\1 \2/p'
}

# bench_interleaved_times RUNS PROGRAM...: a first start of each program, which must show a
# window, then RUNS starts of each in turn; the times of program I (bench_times, one line a
# run) in $bench_tmp/times.I.
bench_interleaved_times()
{
    local runs=$1 i run
    shift
    local programs=("$@")
    for i in "${!programs[@]}"; do
        [ -n "$(bench_times "${programs[$i]}")" ] || bench_die "mottobar showed no window (see $bench_tmp/mapwait.log)"
    done
    for run in $(seq "$runs"); do
        for i in "${!programs[@]}"; do
            bench_times "${programs[$i]}" >>"$bench_tmp/times.$i"
        done
    done
}

# bench_paint_times PROGRAM [ARG...]: two numbers, in milliseconds from exec: the first
# window mapped, and the first image of it that shows something drawn (MapWait --painted:
# at least two different pixel values). Nothing when it failed.
bench_paint_times()
{
    "$bench_mapwait" --timeout 60 --painted -- "$@" 2>>"$bench_tmp/mapwait.log" |
        sed -n 's/^map_ms=\([0-9.]*\) paint_ms=\([0-9.]*\).*/\1 \2/p'
}

# bench_median_of COLUMN FILE: the median of one column of FILE.
bench_median_of() { awk -v c="$1" '{ print $c }' "$2" | bench_median; }

# The build the scripts use unless given --build DIR.
bench_build_arg=$bench_root/build/bench

# bench_barelabel_and_mottobars USAGE [ARGS...]: the common start of the scripts that time
# mottobar's start-up against BareLabel. Takes --build DIR and --runs N (20) from ARGS,
# builds, starts the display and makes two copies of mottobar: one as a user gets it (the
# merge tool beside it, ten lines in Data/quotes.txt and default settings, so that the
# start-up runs the merge) and one with the automatic merge off, to show what the merge
# tool's own start costs. Neither saves its settings: they are killed after each run.
# With --before PROGRAM, an earlier build of mottobar (its merge tool beside it, when there
# is one) runs beside them with the default settings, last.
# Sets runs, names and commands (BareLabel first).
bench_barelabel_and_mottobars()
{
    local usage=$1 build=$bench_build_arg before=
    shift
    runs=20
    while [ $# -gt 0 ]; do
        case $1 in
            --build) build=$2; shift 2 ;;
            --runs) runs=$2; shift 2 ;;
            --before) before=$2; shift 2 ;;
            *) bench_die "usage: $usage" ;;
        esac
    done
    [ -z "$before" ] || [ -x "$before" ] || bench_die "--before: $before is not a program"
    bench_build "$build"
    bench_start_x

    local default nomerge
    default=$(bench_program_dir default unitext)
    bench_quotes 10 "$(dirname "$default")/Data/quotes.txt"
    nomerge=$(bench_program_dir nomerge)
    bench_quotes 10 "$(dirname "$nomerge")/Data/all.txt"
    bench_settings "$nomerge.ini" AutoMerge=0

    names=(BareLabel "mottobar (default settings)" "mottobar (no merge at start)")
    commands=("$bench_barelabel" "$default" "$nomerge")
    if [ -n "$before" ]; then
        local earlier=$bench_tmp/before
        mkdir -p "$earlier/Data"
        cp "$before" "$earlier/mottobar"
        [ ! -x "$(dirname "$before")/Unitext" ] || cp "$(dirname "$before")/Unitext" "$earlier/Unitext"
        bench_quotes 10 "$earlier/Data/quotes.txt"
        names+=("before (default settings)")
        commands+=("$earlier/mottobar")
    fi
}
