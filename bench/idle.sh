#!/usr/bin/env bash
# Idle cost: mottobar (one-second interval, default settings, ten lines merged from
# Data/quotes.txt at start) against MinimalBanner (a frameless topmost label, a tray icon
# and a one-second timer), side by side under the same Xvfb with openbox, xcompmgr and
# trayer. After the settling time: CPU time over the measuring window (summed over the
# threads from /proc/<pid>/task/*/schedstat, with utime + stime of /proc/<pid>/stat
# beside it), and resident memory (VmRSS) at the end of the settling time and at the end
# of the run.
# A third program, mottobar with a 1,000,000-line all.txt, shows what a tick costs with a
# big quote file (leave it out with --no-big).
# Goals: CPU within 1.3x of MinimalBanner; VmRSS within 1.15x; growth of VmRSS from the
# first to the last reading no more than MinimalBanner's plus 1 MiB.
#
# Then a quiet minute for each (leave it out with --no-quiet): mottobar at a 60-second interval,
# unlocked and locked ("锁定横幅(&L)", the pointer still), and with --before an earlier
# build of it, each alone on the display so that nothing changes on the screen. After 20 s of
# settling: CPU time over 60 s (--quiet), and the wakeups of each one's main thread: the times its
# event loop woke (its polls of all its sources, in strace's record) and, beside them, its
# context switches (/proc/<pid>/task/<pid>/status), which also count each wait for the X
# server within one wakeup.
# Goals: locked CPU within 1.15x of unlocked; at most 3 wakeups a minute.
#
# Usage: bench/idle.sh [--build DIR] [--minutes M] [--settle S] [--window S] [--no-big]
#                      [--no-quiet] [--quiet S] [--before PROGRAM]
#   --minutes  length of the whole run in minutes (default 10; decimals allowed)
#   --settle   seconds before the CPU window starts and the first memory reading (60)
#   --window   seconds of the CPU window (60)
#   --quiet    seconds of each quiet measurement (60; longer takes in more ticks)
#   --before   an earlier build of mottobar, measured beside this one (10 lines, and in the
#              quiet minute)
set -euo pipefail
source "$(dirname "$0")/common.sh"

minutes=10
settle=60
window=60
big=1
quiet=1
quiet_window=60
before=
build=$bench_build_arg
while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$2; shift 2 ;;
        --minutes) minutes=$2; shift 2 ;;
        --settle) settle=$2; shift 2 ;;
        --window) window=$2; shift 2 ;;
        --no-big) big=0; shift ;;
        --no-quiet) quiet=0; shift ;;
        --before) before=$2; shift 2 ;;
        --quiet) quiet_window=$2; shift 2 ;;
        *) bench_die "usage: bench/idle.sh [--build DIR] [--minutes M] [--settle S] [--window S] [--no-big] [--no-quiet] [--quiet S] [--before PROGRAM]" ;;
    esac
done
total=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
[ "$total" -ge $((settle + window)) ] || bench_die "--minutes must cover --settle plus --window ($((settle + window)) s)"

bench_build "$build"
bench_start_x
bench_start_desktop

mottobar=$(bench_program_dir mottobar unitext)
bench_quotes 10 "$(dirname "$mottobar")/Data/quotes.txt"
names=(MinimalBanner "mottobar (10 lines)")
commands=("$bench_minimalbanner" "$mottobar")
if [ "$big" = 1 ]; then
    huge=$(bench_program_dir huge)
    bench_quotes 1000000 "$(dirname "$huge")/Data/all.txt"
    bench_settings "$huge.ini" AutoMerge=0 Top=300
    names+=("mottobar (1,000,000 lines)")
    commands+=("$huge")
fi
# The earlier build beside this one, as a user gets it too.
if [ -n "$before" ]; then
    [ -x "$before" ] || bench_die "--before: $before is not a program"
    earlier=$(bench_program_dir earlier unitext)
    cp "$before" "$earlier"
    bench_quotes 10 "$(dirname "$earlier")/Data/quotes.txt"
    names+=("before (10 lines)")
    commands+=("$earlier")
fi

pids=()
for i in "${!commands[@]}"; do
    "${commands[$i]}" >"$bench_tmp/out.$i" 2>&1 &
    pids+=("$!")
    bench_pids+=("$!")
done

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The same time in nanoseconds, summed over the process's threads (finer than the ticks).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# The part of it that is the program's own memory, not files mapped (libraries, fonts).
anon_kib() { awk '/^RssAnon:/ { print $2 }' "/proc/$1/status"; }
alive()
{
    local i status
    for i in "${!pids[@]}"; do
        if ! kill -0 "${pids[$i]}" 2>/dev/null; then
            status=0
            wait "${pids[$i]}" || status=$?
            bench_die "${names[$i]} ended early with status $status; its output: $(tr '\n' ' ' <"$bench_tmp/out.$i")"
        fi
    done
}

echo "Running ${names[*]} on $DISPLAY for $total s (settling $settle s, CPU over $window s)..."
sleep "$settle"
alive
declare -a cpu0 ns0 rss1 anon1
for i in "${!pids[@]}"; do
    cpu0[$i]=$(cpu_ticks "${pids[$i]}")
    ns0[$i]=$(cpu_ns "${pids[$i]}")
    rss1[$i]=$(rss_kib "${pids[$i]}")
    anon1[$i]=$(anon_kib "${pids[$i]}")
done
sleep "$window"
alive
declare -a cpu ns
for i in "${!pids[@]}"; do
    cpu[$i]=$(($(cpu_ticks "${pids[$i]}") - cpu0[i]))
    ns[$i]=$(($(cpu_ns "${pids[$i]}") - ns0[i]))
done
sleep $((total - settle - window))
alive
declare -a rss2
for i in "${!pids[@]}"; do
    rss2[$i]=$(rss_kib "${pids[$i]}")
done

tick_ms=$((1000 / $(getconf CLK_TCK)))
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ms() { awk -v n="$1" 'BEGIN { printf "%.1f", n / 1e6 }'; }
printf '%-28s %9s %9s %13s %13s %10s %13s\n' "" "CPU ms" "(stat)" "VmRSS@${settle}s" "VmRSS@${total}s" "growth" \
    "RssAnon@${settle}s"
for i in "${!pids[@]}"; do
    printf '%-28s %9s %9d %9s MiB %9s MiB %6s MiB %9s MiB\n' "${names[$i]}" "$(ms "${ns[$i]}")" $((cpu[i] * tick_ms)) \
        "$(mib "${rss1[$i]}")" "$(mib "${rss2[$i]}")" "$(mib $((rss2[i] - rss1[i])))" "$(mib "${anon1[$i]}")"
done
echo "(CPU over $window s: from the threads' schedstat; utime + stime of /proc/<pid>/stat beside it, in steps of $tick_ms ms)"
cpu_ratio=$(bench_ratio "${ns[1]}" "${ns[0]}")
rss_ratio=$(bench_ratio "${rss1[1]}" "${rss1[0]}")
growth_over=$(((rss2[1] - rss1[1]) - (rss2[0] - rss1[0])))
echo "mottobar / MinimalBanner: CPU ${cpu_ratio}x (goal <= 1.3x: $(bench_verdict "$cpu_ratio" 1.3)), VmRSS ${rss_ratio}x (goal <= 1.15x: $(bench_verdict "$rss_ratio" 1.15)), growth beyond MinimalBanner's $(mib "$growth_over") MiB (goal <= 1 MiB: $(bench_verdict "$growth_over" 1024))"
if [ "$big" = 1 ]; then
    echo "ticks with 1,000,000 lines against 10 lines: CPU $(bench_ratio "${ns[2]}" "${ns[1]}")x"
fi
if [ -n "$before" ]; then
    last=$((${#pids[@]} - 1))
    echo "mottobar / before: CPU $(bench_ratio "${ns[1]}" "${ns[$last]}")x, VmRSS $(bench_ratio "${rss1[1]}" "${rss1[$last]}")x," \
        "RssAnon $(awk -v d=$((anon1[1] - anon1[last])) 'BEGIN { printf "%+.2f", d / 1024 }') MiB"
fi

[ "$quiet" = 1 ] || exit 0

# --- the quiet minute ---------------------------------------------------------------------
for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done
command -v strace >/dev/null || bench_die "strace is not installed (scripts/deps test installs it)"
# The main thread's context switches: the times it went to sleep and was woken, or was put aside.
switches() { awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }' "/proc/$1/task/$1/status"; }
# The event loop's waits in strace's record of the main thread, each begun after a wakeup:
# a poll of all its sources (more than one) that may sleep (its time limit is not 0), not
# the X library's own polls on the display's connection while it sends a request or waits
# for a reply, nor the loop's looks for more work, within one wakeup (the restart of the
# wait strace interrupted when it came is not counted either).
polls() { grep -cE '^p?poll\(\[\{fd=[0-9]+, events=[A-Z|]+\}, \{.*\], [0-9]+, (-1|[1-9][0-9]*)' "$1" || true; }
quiet_ini=$'[SpinEdit]\r\nValue=60\r\n[MainForm]\r\nAutoMerge=0\r\nTop=250\r\n'
names=()
commands=()
if [ -n "$before" ]; then
    [ -x "$before" ] || bench_die "--before: $before is not a program"
    dir=$bench_tmp/before
    mkdir -p "$dir/Data"
    cp "$before" "$dir/mottobar"
    bench_quotes 10 "$dir/Data/all.txt"
    printf '%s' "$quiet_ini" >"$dir/mottobar.ini"
    names+=("before (60 s)")
    commands+=("$dir/mottobar")
fi
unlocked=$(bench_program_dir quiet)
bench_quotes 10 "$(dirname "$unlocked")/Data/all.txt"
printf '%s' "$quiet_ini" >"$unlocked.ini"
locked=$(bench_program_dir quiet-locked)
bench_quotes 10 "$(dirname "$locked")/Data/all.txt"
printf '%sLocked=1\r\n' "$quiet_ini" >"$locked.ini"
names+=("mottobar (60 s)" "mottobar (60 s, locked)")
commands+=("$unlocked" "$locked")
xdotool mousemove 1000 50 # the pointer rests away from the band
quiet_settle=20
echo
echo "The quiet minute ($quiet_window s), each program alone: ${names[*]}; settling $quiet_settle s, then $quiet_window s each..."
declare -a qns qwake qswitch
for i in "${!commands[@]}"; do
    "${commands[$i]}" >"$bench_tmp/quiet.$i" 2>&1 &
    pid=$!
    bench_pids+=("$pid")
    sleep "$quiet_settle"
    kill -0 "$pid" 2>/dev/null || bench_die "${names[$i]} ended early: $(tr '\n' ' ' <"$bench_tmp/quiet.$i")"
    ns_start=$(cpu_ns "$pid")
    switch_start=$(switches "$pid")
    # Only the main thread (no -f), and only its waits.
    timeout -s INT "$quiet_window" strace -qq -e trace=poll,ppoll -p "$pid" -o "$bench_tmp/strace.$i" || true
    qns[$i]=$(($(cpu_ns "$pid") - ns_start))
    qswitch[$i]=$(($(switches "$pid") - switch_start))
    qwake[$i]=$(polls "$bench_tmp/strace.$i")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done
printf '%-28s %9s %16s %22s\n' "" "CPU ms" "wakeups/minute" "context switches/min"
for i in "${!commands[@]}"; do
    printf '%-28s %9s %16d %22d\n' "${names[$i]}" "$(ms "${qns[$i]}")" $((qwake[i] * 60 / quiet_window)) \
        $((qswitch[i] * 60 / quiet_window))
done
echo "(context switches with strace attached: each wakeup it sees counts twice more)"
last=$((${#commands[@]} - 1))
locked_ratio=$(bench_ratio "${qns[$last]}" "${qns[$((last - 1))]}")
most=$((qwake[last - 1] > qwake[last] ? qwake[last - 1] : qwake[last]))
echo "locked / unlocked: CPU ${locked_ratio}x (goal <= 1.15x: $(bench_verdict "$locked_ratio" 1.15)); wakeups a minute unlocked $((qwake[last - 1] * 60 / quiet_window)), locked $((qwake[last] * 60 / quiet_window)) (goal <= 3: $(bench_verdict $((most * 60 / quiet_window)) 3))"
