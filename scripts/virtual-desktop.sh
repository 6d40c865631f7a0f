# shellcheck shell=bash
# Sourced, not run: a virtual X display (Xvfb) with a window manager (openbox), a
# compositor (xcompmgr) and a tray (trayer), each waited for, as scripts/run,
# scripts/screenshots and the tests of the installed program start them.
#
#   desktop_start FOLDER [DISPLAY [ONLY]]
#       Starts them, with FOLDER as a private scratch folder, on the first free display
#       number from DISPLAY on (99 by default), or on DISPLAY only when ONLY is "only".
#       Exports DISPLAY. Ends the calling script with a message when something is not
#       ready within 5 s.
#   desktop_stop
#       Ends what desktop_start started, newest first (also on the calling script's exit
#       when the caller's EXIT trap calls it).
#   desktop_wait_for WHAT SECONDS COMMAND...
#       Repeats COMMAND until it succeeds; ends the calling script after SECONDS.

desktop_pids=()
desktop_name=${desktop_name:-$(basename "$0")}

desktop_fail()
{
    echo "$desktop_name: $*" >&2
    exit 1
}

desktop_wait_for()
{
    local what=$1 tries=$(($2 * 20))
    shift 2
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || desktop_fail "$what was not ready in time"
        sleep 0.05
    done
}

desktop_has_wm() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

desktop_start()
{
    local folder=$1 n=${2:-99} only=${3:-} attempts=20 pid
    while :; do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            # -displayfd: Xvfb writes the display number once it accepts clients.
            # -noreset: it would otherwise reset whenever its last client leaves,
            # turning the next one away. A server that ends at once lost a race for
            # the number to another one.
            : >"$folder/xvfb"
            Xvfb ":$n" -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset >"$folder/xvfb" 2>/dev/null &
            pid=$!
            local tries=100
            while [ ! -s "$folder/xvfb" ] && kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
                sleep 0.05
                tries=$((tries - 1))
            done
            if [ -s "$folder/xvfb" ]; then
                desktop_pids+=("$pid")
                break
            fi
            kill "$pid" 2>/dev/null || true
        fi
        [ "$only" != only ] || desktop_fail "Xvfb could not start on display :$n"
        n=$((n + 1))
        attempts=$((attempts - 1))
        [ "$attempts" -gt 0 ] || desktop_fail "Xvfb did not start on any free display number"
    done
    export DISPLAY=:$n
    openbox >/dev/null 2>&1 &
    desktop_pids+=($!)
    desktop_wait_for openbox 5 desktop_has_wm
    xcompmgr >/dev/null 2>&1 &
    desktop_pids+=($!)
    desktop_wait_for xcompmgr 5 xdotool search --name '^xcompmgr$'
    trayer --edge bottom --align right --widthtype pixel --width 150 --height 28 \
        --SetDockType true --SetPartialStrut true --transparent false >/dev/null 2>&1 &
    desktop_pids+=($!)
    desktop_wait_for trayer 5 xdotool search --onlyvisible --class trayer
}

desktop_stop()
{
    local i
    for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do
        kill "${desktop_pids[i]}" 2>/dev/null || true
    done
    desktop_pids=()
}
