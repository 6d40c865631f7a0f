#!/usr/bin/env bash
# A smoke run of the Windows program under Wine, from a copy of the folder that is zipped:
#   - mottobar.exe starts; its banner lies at the left edge of the screen, as wide as it;
#   - when the screen's resolution changes, the banner stays as wide as the screen;
#   - its tray icon is in Wine's own tray window;
#   - starts with a command reach it: --next shows another line, --current prints the line
#     it shows, --follow prints each new one until it ends; once it has ended, --current
#     says so on standard error with status 3;
#   - the line it shows is Chinese, from the sample quotes (UTF-8 with a mark) in any locale;
#   - the options window, opened and closed by --options, is titled in the display's
#     language (选项, 選項 or Options), and so is the box that tells of a refusal;
#   - all.txt, rewritten by another program through a file renamed over it, is read again;
#   - "退出(&E)" in the tray menu ends it, and it has written mottobar.exe.ini beside
#     itself with CR LF, its sections in order: in code page 936 (GBK) on a Chinese Windows,
#     in UTF-8 with a mark on a Western one, whose code page 1252 has no Chinese letters;
#   - at 144 dpi, with the settings written at 96 dpi, the banner still spans the screen and
#     is taller; --quit ends it;
#   - Unitext.exe merges a file in the ANSI code page and a UTF-16 file into all.txt.
# Usage: smoke.sh FOLDER SETRESOLUTION_EXE [SCREENSHOTS]   (the helper that changes the
# resolution, built beside the tests; a folder for screenshots of the banner and of the tray
# menu, taken when ImageMagick's import is there; with DISPLAY, WINEPREFIX and LANG set, as
# scripts/windows does: Wine's ANSI code page is 936 in zh_CN.UTF-8, 1252 in en_US.UTF-8)
set -euo pipefail
folder=$1
set_resolution=$(realpath "$2")
shots=${3:-}
[ -z "$shots" ] || { mkdir -p "$shots" && shots=$(realpath "$shots"); }
case "${LC_ALL:-${LANG:-}}" in
    zh_CN*) codepage=936 ;;
    *) codepage=1252 ;;
esac
# The windows speak the display's language: the options window's and the boxes' titles.
case "${LC_ALL:-${LANG:-}}" in
    zh_CN* | zh_SG*) options_title=选项 box_title=提示 ;;
    zh_TW* | zh_HK* | zh_MO*) options_title=選項 box_title=提示 ;;
    *) options_title=Options box_title=Notice ;;
esac
echo "smoke: in ${LC_ALL:-${LANG:-C}}, code page $codepage"
work=$(mktemp -d)
program_pid=
follower_pid=
cleanup()
{
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -z "$follower_pid" ] || kill "$follower_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
NAME=smoke
# shellcheck source=tests/windows/checks.sh
. "$(dirname "$0")/checks.sh"
# screenshot NAME: the whole screen into the screenshots' folder, when there is one.
screenshot()
{
    [ -n "$shots" ] && command -v import >/dev/null || return 0
    import -window root "$shots/$1-$codepage.png" 2>/dev/null && echo "smoke: screenshot $shots/$1-$codepage.png"
}
window_of() { xdotool search --name "$1" 2>/dev/null | head -1; }
# x y width height of a window, as xwininfo gives them.
geometry_of()
{
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                              /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

cp -r "$folder" "$work/mottobar"
cd "$work/mottobar"
rm -f mottobar.exe.ini
screen_width=$(xwininfo -root | awk '/^ *Width:/ {print $NF}')
screen_height=$(xwininfo -root | awk '/^ *Height:/ {print $NF}')

# --- the banner and the tray icon
wine mottobar.exe >"$work/mottobar.log" 2>&1 &
program_pid=$!
wait_for 60 window_of '^Form1$' || fail "no banner window within 60 s"
banner=$(window_of '^Form1$')
wait_for 10 xdotool search --onlyvisible --name '^Form1$' || fail "the banner is not shown"
read -r x y width height < <(geometry_of "$banner")
[ "$x" -eq 0 ] || fail "the banner starts at x=$x, not at the left edge"
[ "$width" -eq "$screen_width" ] || fail "the banner is $width pixels wide, the screen $screen_width"
pass "banner at the left edge, ${width}x${height}, as wide as the screen"

# --- another resolution, set as a Windows program sets it: the system tells every window
# (WM_DISPLAYCHANGE), and the banner as wide as the screen follows it.
banner_width_is() { [ "$(geometry_of "$banner" | cut -d' ' -f3)" -eq "$1" ]; }
small_width=1024
# The mode Xvfb offers beside its own.
xrandr --newmode 1024x768 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync >/dev/null 2>&1 || true
xrandr --addmode screen 1024x768 >/dev/null 2>&1 || true
wine "$set_resolution" 1024 768 || fail "the resolution could not be set to 1024x768"
wait_for 15 banner_width_is "$small_width" ||
    fail "at 1024x768 the banner stays $(geometry_of "$banner" | cut -d' ' -f3) pixels wide"
wine "$set_resolution" "$screen_width" "$screen_height" || fail "the resolution could not be set back"
wait_for 15 banner_width_is "$screen_width" ||
    fail "back at $screen_width pixels the banner stays $(geometry_of "$banner" | cut -d' ' -f3) pixels wide"
pass "the banner followed the screen to 1024 pixels and back to $screen_width"

wait_for 20 window_of '^Wine System Tray$' || fail "no icon in Wine's tray within 20 s"
tray=$(window_of '^Wine System Tray$')
# The tray window starts under the topmost banner: move it where it can be clicked.
xdotool windowmove "$tray" 600 400
wait_for 5 test "$(geometry_of "$tray" | cut -d' ' -f1-2)" = "600 400" || fail "Wine's tray did not move"
read -r tx ty tw th < <(geometry_of "$tray")
pass "tray icon in Wine's tray (${tw}x${th})"

# --- commands from starts of their own, which need no window and print to their pipes
# start_with NAME ARGUMENT...: runs mottobar.exe with the arguments, its standard output in
# $work/NAME.out and its standard error in $work/NAME.err (CR LF made LF); its status.
start_with()
{
    local name=$1 status=0
    shift
    wine mottobar.exe "$@" >"$work/$name.raw" 2>"$work/$name.rawerr" </dev/null || status=$?
    tr -d '\r' <"$work/$name.raw" >"$work/$name.out"
    tr -d '\r' <"$work/$name.rawerr" >"$work/$name.err"
    return "$status"
}
# current_line: what --current prints, when it ends well and prints one line that is not empty.
current_line()
{
    start_with current --current || return 1
    [ "$(wc -l <"$work/current.out")" -eq 1 ] && [ -s "$work/current.out" ] || return 1
    [ -n "$(cat "$work/current.out")" ] || return 1
    cat "$work/current.out"
}
line_is_not() { line=$(current_line) && [ "$line" != "$1" ]; }
line_count=$(cat Data/*.txt | tr -d '\r' | grep -c '[^[:space:]]' || true)

# A follower, from the start on.
wine mottobar.exe --follow >"$work/follow.raw" 2>"$work/follow.err" </dev/null &
follower_pid=$!
follower_lines() { [ "$(grep -c . "$work/follow.raw")" -ge "$1" ]; }
wait_for 60 follower_lines 1 || fail "--follow printed nothing within 60 s: $(cat "$work/follow.err")"

status=0
start_with next --next || status=$?
[ "$status" -eq 0 ] || fail "--next ended with status $status: $(cat "$work/next.err")"
status=0
start_with current --current || status=$?
[ "$status" -eq 0 ] || fail "--current ended with status $status: $(cat "$work/current.err")"
[ "$(wc -l <"$work/current.out")" -eq 1 ] && [ -n "$(cat "$work/current.out")" ] ||
    fail "--current printed: $(od -c "$work/current.out" | head -5)"
shown=$(cat "$work/current.out")
pass "--next ended with status 0; --current printed the line shown: $shown"
# A line of the samples, Chinese letters read from UTF-8 with a mark whatever the code page,
# once the first merge has given the program its lines (until then it shows the settings'
# preview text).
is_sample() { cat Data/*.txt | tr -d '\r' | sed 's/^\xEF\xBB\xBF//' | grep -qxF -- "$1"; }
shows_sample() { line=$(current_line) && is_sample "$line"; }
wait_for 30 shows_sample || fail "the line shown is none of the samples: $(current_line)"
shown=$line
printf '%s' "$shown" | grep -qP '\p{Han}' || fail "the line shown holds no Chinese letters: $shown"
screenshot banner
pass "the line shown is a sample's, in Chinese letters: $shown"
if [ "$line_count" -gt 1 ]; then
    start_with next --next || fail "the second --next ended with status $?: $(cat "$work/next.err")"
    wait_for 30 line_is_not "$shown" || fail "after another --next, --current still prints: $shown"
    pass "after another --next, --current prints another line: $line"
    wait_for 30 follower_lines 2 || fail "--follow printed no second line: $(tr -d '\r' <"$work/follow.raw")"
    pass "--follow printed the new lines: $(grep -c . "$work/follow.raw") so far"
fi

# --- another program saves the shown file (all.txt, from the merge at start) through a
# temporary file renamed over it, as many editors do: the banner takes the new line.
new_line=另一个程序写的新句子
printf '\xEF\xBB\xBF%s\r\n' "$new_line" >Data/all.txt.tmp
mv Data/all.txt.tmp Data/all.txt
shows_new_line() { start_with next --next && [ "$(current_line)" = "$new_line" ]; }
wait_for 30 shows_new_line || fail "after all.txt was renamed over, --current still prints: $(current_line)"
pass "all.txt renamed over by another program: the banner shows its line"

# --- 退出(&E) from the tray menu: the first icon's menu, then a click on its last item
ini=mottobar.exe.ini
xdotool mousemove $((tx + th / 2)) $((ty + th / 2)) click 3
menu_shown() { xdotool search --onlyvisible --name '^mottobar$' >/dev/null; }
wait_for 10 menu_shown || fail "a right click on the tray icon showed no menu"
menu=$(xdotool search --onlyvisible --name '^mottobar$' | head -1)
screenshot tray-menu
read -r mx my mw mh < <(geometry_of "$menu")
xdotool mousemove $((mx + mw / 2)) $((my + mh - 12)) click 1
wait_for 15 test ! -e "/proc/$program_pid" || fail "the tray menu's 退出(&E) did not end the program"
wait "$program_pid" 2>/dev/null || true
program_pid=
follower_ended() { ! kill -0 "$follower_pid" 2>/dev/null; }
wait_for 30 follower_ended || fail "--follow did not end with the program"
status=0
wait "$follower_pid" || status=$?
follower_pid=
[ "$status" -eq 0 ] || fail "--follow ended with status $status: $(cat "$work/follow.err")"
pass "--follow ended with the program, status 0"
status=0
start_with after --current || status=$?
[ "$status" -eq 3 ] || fail "--current without a running copy ended with status $status"
[ ! -s "$work/after.out" ] || fail "--current without a running copy printed: $(cat "$work/after.out")"
[ "$(wc -l <"$work/after.err")" -eq 1 ] || fail "--current without a running copy said: $(cat "$work/after.err")"
pass "--current without a running copy: status 3, $(cat "$work/after.err")"
[ -s "$ini" ] || fail "no $ini beside the program"
# The default font name 微软雅黑: in GBK bytes in code page 936; code page 1252 has no letters
# for it, and the file is UTF-8 with a mark there.
if [ "$codepage" = 936 ]; then
    LC_ALL=C grep -q "FontName=$(printf '\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA')" "$ini" || fail "$ini does not hold 微软雅黑 in GBK"
    encoding="code page 936"
else
    [ "$(head -c 3 "$ini")" = $'\xEF\xBB\xBF' ] || fail "$ini has no UTF-8 mark: $(head -c 16 "$ini" | od -c | head -2)"
    LC_ALL=C grep -q "FontName=微软雅黑" "$ini" || fail "$ini does not hold 微软雅黑 in UTF-8"
    encoding="UTF-8 with a mark"
fi
if tr -d '\r' <"$ini" | cmp -s - "$ini"; then
    fail "$ini has no CR LF line breaks"
fi
[ "$(LC_ALL=C grep -c $'[^\r]$' "$ini" || true)" -eq 0 ] || fail "$ini has a line without CR LF"
sections=$(tr -d '\r' <"$ini" | LC_ALL=C sed -e '1s/^\xEF\xBB\xBF//' -n -e 's/^\[\(.*\)\]$/\1/p' | paste -sd' ')
[ "$sections" = "SpinEdit Label ReadPosition MainForm" ] || fail "$ini has the sections: $sections"
pass "$ini in $encoding, CR LF, sections $sections"

# --- the display at 144 dpi (150 %), as many Windows laptops run: with the settings written
# at 96 dpi above, the banner spans the screen and its letters are half as tall again.
set_dpi() { wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
set_dpi 144 || fail "could not set the display's DPI to 144"
wine mottobar.exe >"$work/mottobar-dpi.log" 2>&1 &
program_pid=$!
wait_for 60 xdotool search --onlyvisible --name '^Form1$' || fail "at 144 dpi no banner within 60 s"
banner=$(xdotool search --onlyvisible --name '^Form1$' | head -1)
spans_screen()
{
    read -r bx by bw bh < <(geometry_of "$banner")
    [ "$bx" -eq 0 ] && [ "$bw" -eq "$screen_width" ] && [ "$by" -ge 0 ] && [ $((by + bh)) -le "$screen_height" ]
}
wait_for 20 spans_screen || fail "at 144 dpi the banner lies at $bx,$by ${bw}x$bh on a ${screen_width}x$screen_height screen"
[ "$bh" -ge $((height * 13 / 10)) ] || fail "at 144 dpi the banner is $bh pixels high, at 96 dpi $height"
screenshot banner-144dpi
pass "at 144 dpi the banner spans the screen, ${bw}x$bh ($height high at 96 dpi)"
start_with quit --quit || fail "--quit at 144 dpi ended with status $?: $(cat "$work/quit.err")"
wait_for 30 test ! -e "/proc/$program_pid" || fail "--quit returned, the program at 144 dpi goes on"
wait "$program_pid" 2>/dev/null || true
program_pid=
set_dpi 96 || fail "could not set the display's DPI back to 96"

# --- the lock and 共享屏幕时隐藏: started with the capture hiding on, which Wine cannot do,
# the program says so once, in a warning box, and unchecks it; --lock makes the banner
# let clicks through (WS_EX_TRANSPARENT on a layered window), --unlock takes them again.
window_style="$(dirname "$set_resolution")/WindowStyle.exe"
style_of() { wine "$window_style" Form1 2>/dev/null | tr -d '\r'; }
LC_ALL=C sed -i 's/^\[MainForm\]\r$/[MainForm]\r\nHideFromCapture=1\r/' "$ini"
LC_ALL=C grep -q $'^HideFromCapture=1\r$' "$ini" || fail "could not turn the capture hiding on in $ini"
wine mottobar.exe >"$work/mottobar-lock.log" 2>&1 &
program_pid=$!
wait_for 60 xdotool search --onlyvisible --name '^Form1$' || fail "no banner within 60 s for the lock"
wait_for 30 xdotool search --onlyvisible --name "^$box_title\$" || fail "the refused capture hiding was not told"
screenshot capture-refused
xdotool key --window "$(xdotool search --onlyvisible --name "^$box_title\$" | head -1)" Return
box_closed() { ! xdotool search --onlyvisible --name "^$box_title\$"; }
wait_for 10 box_closed || fail "the box about the capture hiding did not close"
pass "共享屏幕时隐藏 refused under Wine: told in a box"
start_with lock --lock || fail "--lock ended with status $?: $(cat "$work/lock.err")"
lets_clicks_through() { style=$(style_of) && [ $((style & 0x20)) -ne 0 ] && [ $((style & 0x80000)) -ne 0 ]; }
wait_for 10 lets_clicks_through || fail "after --lock the banner's extended style is $(style_of)"
pass "after --lock the banner is layered and transparent to the mouse ($(style_of))"
start_with unlock --unlock || fail "--unlock ended with status $?: $(cat "$work/unlock.err")"
takes_clicks() { style=$(style_of) && [ $((style & 0x20)) -eq 0 ]; }
wait_for 10 takes_clicks || fail "after --unlock the banner's extended style is $(style_of)"
pass "after --unlock the banner takes clicks ($(style_of))"
# The options window, opened from the command line, in the display's language.
start_with options --options || fail "--options ended with status $?: $(cat "$work/options.err")"
wait_for 30 xdotool search --onlyvisible --name "^$options_title\$" ||
    fail "no options window titled $options_title: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ' ')"
screenshot options
start_with options --options || fail "the second --options ended with status $?: $(cat "$work/options.err")"
options_closed() { ! xdotool search --onlyvisible --name "^$options_title\$"; }
wait_for 30 options_closed || fail "a second --options did not close the options window"
pass "the options window speaks the display's language: $options_title"
start_with quit --quit || fail "--quit after the lock ended with status $?: $(cat "$work/quit.err")"
wait_for 30 test ! -e "/proc/$program_pid" || fail "--quit returned, the program goes on"
wait "$program_pid" 2>/dev/null || true
program_pid=
LC_ALL=C grep -q $'^HideFromCapture=0\r$' "$ini" || fail "$ini keeps the refused capture hiding on"
pass "the refused capture hiding is off in $ini"

# --- Unitext.exe: a file in the ANSI code page and a UTF-16 file
rm -rf Data && mkdir Data
if [ "$codepage" = 936 ]; then
    printf '\xD4\xE7\xC6\xF0\xB5\xC4\xC4\xF1\xB6\xF9\r\n' >Data/ansi.txt # 早起的鸟儿, no mark
    first=早起的鸟儿
else
    printf 'caf\xE9 cr\xE8me\r\n' >Data/ansi.txt # café crème, no mark
    first="café crème"
fi
printf '\xFF\xFE\x09\x67\x6B\x86\x03\x54\r\x00\n\x00' >Data/utf16.txt # mark, 有虫吃
wine Unitext.exe >"$work/unitext.log" 2>&1 || fail "Unitext.exe failed: $(cat "$work/unitext.log")"
expected=$(printf '\xEF\xBB\xBF%s\r\n有虫吃\r\n' "$first")
[ "$(cat Data/all.txt)" = "$expected" ] || fail "all.txt holds: $(od -c Data/all.txt | head -5)"
pass "Unitext.exe merged a file in code page $codepage and a UTF-16 file into all.txt"
