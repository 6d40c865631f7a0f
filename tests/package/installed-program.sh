#!/usr/bin/env bash
# The program as a user of the Debian package has it: the package installed with dpkg
# into a folder that counts as a system folder, started on a virtual desktop with a home
# of its own. At its first start it makes the per-user folders, copies the sample quotes
# into its data folder, merges them into all.txt with the merge tool from libexec and
# shows them on the banner; quitting from the tray menu saves the settings file in the
# per-user config folder. Nothing is written beside the program, and removing the package
# afterwards leaves nothing behind.
#
# As root every folder may be written, so the package goes below /opt (a system folder)
# into a fresh /opt/mottobar-test-XXXXXX; another user installs it into a temporary folder
# and takes the write permission from its bin folder.
# Usage: installed-program.sh OUT_DIR SOURCE_DIR VERSION
set -euo pipefail
out=$1 source=$2 version=$3

for tool in dpkg Xvfb openbox xcompmgr trayer xdotool xprop import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed (scripts/deps test installs it)" >&2
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done

deb=$out/mottobar_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb (the PackageBuild test builds it)" >&2; exit 1; }

tmp=$(mktemp -d)
prefix=
program_pid=
desktop_name=installed-program
source "$source/scripts/virtual-desktop.sh"
cleanup()
{
    if [ -n "$program_pid" ]; then
        kill -9 "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    desktop_stop
    if [ -n "$prefix" ]; then
        chmod -R u+w "$prefix" 2>/dev/null || true
        rm -rf "$prefix"
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail()
{
    echo "FAIL: $*" >&2
    [ -z "$program_pid" ] || [ ! -s "$tmp/program.log" ] || sed 's/^/mottobar: /' "$tmp/program.log" >&2
    exit 1
}
ok() { echo "ok: $*"; }
# wait_until SECONDS COMMAND...: repeats COMMAND until it succeeds; false after SECONDS.
wait_until()
{
    local tries=$(($1 * 20))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# --- install
if [ "$(id -u)" -eq 0 ]; then
    prefix=$(mktemp -d /opt/mottobar-test-XXXXXX)
else
    prefix=$(mktemp -d -t mottobar-test-XXXXXX)
fi
admin=$tmp/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
touch "$admin/status"
pkg() { dpkg --admindir="$admin" --instdir="$prefix" --force-not-root --force-depends --force-script-chrootless "$@"; }
pkg -i "$deb" >"$tmp/dpkg.log" 2>&1 || fail "dpkg could not install the package: $(cat "$tmp/dpkg.log")"
program=$prefix/usr/bin/mottobar
[ -x "$program" ] || fail "the package installed no $program"
if [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$prefix/usr/bin"
    [ ! -w "$prefix/usr/bin" ] || fail "$prefix/usr/bin stays writable"
fi
echo "installed into $prefix"
snapshot() { (cd "$prefix" && find . -printf '%p %y %s %m %T@\n' | sort); }
snapshot >"$tmp/before"

# --- a user of its own
home=$tmp/home
export HOME=$home
export XDG_CONFIG_HOME=$tmp/config
export XDG_DATA_HOME=$tmp/data
export XDG_CACHE_HOME=$tmp/cache
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$home"
mkdir -m 700 "$XDG_RUNTIME_DIR"
config=$XDG_CONFIG_HOME/mottobar
data=$XDG_DATA_HOME/mottobar/Data

[ "$("$program" --version 2>&1)" = "mottobar $version" ] || fail "mottobar --version says: $("$program" --version 2>&1)"
ok "the installed mottobar prints its version"

desktop_start "$tmp" $((300 + $$ % 100))
# The tray icon docks into trayer (not into a tray reached over a session bus), on X11.
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

"$program" >"$tmp/program.log" 2>&1 &
program_pid=$!

# The program's visible windows: "id x y width height" a line.
windows()
{
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$program_pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        echo "$id $X $Y $WIDTH $HEIGHT"
    done
}
# The banner spans most of the screen's width.
find_banner() { windows | awk '$4 > 640 { print; found = 1; exit } END { exit !found }'; }
banner_shown() { kill -0 "$program_pid" && find_banner; }
wait_until 10 banner_shown || {
    kill -0 "$program_pid" 2>/dev/null || fail "mottobar ended at start-up"
    fail "no banner window appeared within 10 s"
}
read -r banner bx by bw bh <<<"$(find_banner)"
ok "the banner appears (window $banner, ${bw}x$bh at $bx,$by)"

# --- the per-user data folder
[ -d "$data" ] || fail "no data folder $data"
for sample in "$source"/resources/samples/zh_CN/*.txt; do
    name=$(basename "$sample")
    cmp -s "$sample" "$data/$name" || fail "the sample $name was not copied into $data"
    [ -w "$data/$name" ] || fail "the copy of $name in $data cannot be written"
done
for sample in "$source"/resources/samples/*/*.txt; do
    name=$(basename "$sample")
    [ -e "$source/resources/samples/zh_CN/$name" ] || [ ! -e "$data/$name" ] ||
        fail "$name, a sample of another language than zh_CN, was copied into $data"
done
ok "the zh_CN sample quotes are copied into $data, no other language's"
[ -d "$config" ] || fail "no settings folder $config"
ok "the settings folder $config is made"
for wrong in "$home/.config/mottobar" "$home/.local/share/mottobar"; do
    [ ! -e "$wrong" ] || fail "$wrong exists: XDG_CONFIG_HOME or XDG_DATA_HOME was not followed"
done

# The merge tool, found in libexec, puts every line of the samples into all.txt (UTF-8
# with a mark, CR LF after each line).
merged()
{
    local line
    [ -s "$data/all.txt" ] || return 1
    sed '1s/^\xEF\xBB\xBF//' "$data/all.txt" | tr -d '\r' >"$tmp/all.txt"
    while IFS= read -r line; do
        [ -z "$line" ] || grep -Fxq -- "$line" "$tmp/all.txt" || return 1
    done < <(cat "$source"/resources/samples/zh_CN/*.txt | tr -d '\r')
}
wait_until 10 merged || fail "all.txt in $data does not hold the sample lines: the merge tool from libexec did not run"
ok "all.txt holds every sample line (merged by $prefix/usr/libexec/mottobar/Unitext)"

# --- the banner shows a line: antialiased letters give its rectangle many colours, an
# empty band one or two.
colours()
{
    import -window root "$tmp/screen.png" || return 1
    eval "$(xdotool getwindowgeometry --shell "$banner")"
    convert "$tmp/screen.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage -format %k info:
}
enough_colours() { [ "$(colours)" -ge 10 ]; }
wait_until 5 enough_colours || fail "the banner's rectangle has $(colours) colour(s): no text is drawn"
ok "the banner shows text ($(colours) colours)"

# --- quitting from the tray menu ("退出(&E)") saves the settings file
tray=$(xdotool search --onlyvisible --class trayer | head -n1)
eval "$(xdotool getwindowgeometry --shell "$tray")"
tx=$X ty=$Y tw=$WIDTH th=$HEIGHT
find_icon()
{
    windows | awk -v x="$tx" -v y="$ty" -v w="$tw" -v h="$th" \
        '$4 > 0 && $2 >= x && $3 >= y && $2 + $4 <= x + w && $3 + $5 <= y + h { print; found = 1; exit }
         END { exit !found }'
}
wait_until 5 find_icon || fail "no tray icon of the program docked in trayer within 5 s"
read -r _ ix iy iw ih <<<"$(find_icon)"
before=$(windows | wc -l)
more_windows() { [ "$(windows | wc -l)" -gt "$before" ]; }
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3
wait_until 5 more_windows || fail "a right click on the tray icon opened no menu"
xdotool key e
ended() { ! kill -0 "$program_pid"; }
wait_until 5 ended || fail "\"退出(&E)\" did not end the program within 5 s"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "mottobar ended with status $status"
ok "quitting from the tray menu ends the program with status 0"
[ -f "$config/mottobar.ini" ] || fail "quitting left no $config/mottobar.ini"
grep -q '^\[MainForm\]' "$config/mottobar.ini" || fail "$config/mottobar.ini has no [MainForm] section"
ok "the settings file is $config/mottobar.ini"

# --- nothing beside the program
snapshot >"$tmp/after"
if ! cmp -s "$tmp/before" "$tmp/after"; then
    diff "$tmp/before" "$tmp/after" >&2 || true
    fail "the program changed its installed folder $prefix"
fi
ok "nothing was written into $prefix"

# --- removing the package leaves nothing in the installed folder
chmod u+w "$prefix/usr/bin"
pkg --purge mottobar >>"$tmp/dpkg.log" 2>&1 || fail "dpkg could not remove the package: $(cat "$tmp/dpkg.log")"
left=$(cd "$prefix" && find . -mindepth 1)
[ -z "$left" ] || fail "removing the package left: $left"
ok "removing the package leaves nothing in $prefix"
echo "all checks passed"
