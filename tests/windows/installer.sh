#!/usr/bin/env bash
# The per-user setup program under Wine, from a first install to the uninstall, in the
# language of Windows' display (Wine's follows LC_ALL or LANG):
#   - the setup's first page speaks that language, English, Simplified or Traditional
#     Chinese (its caption, and our own welcome text); Cancel, and Yes to the question
#     whether to quit, end it with nothing installed;
#   - the older setup, silent, installs into %LOCALAPPDATA%\Programs\mottobar: the program's
#     files, installed.txt, uninstall.exe and samples\ with a folder of sample quotes per
#     language (no Data\), a Start-menu shortcut and the uninstall entry with its version;
#     Qt's Chinese texts in translations\;
#   - the installed program shows its banner, keeps its settings and quotes in
#     %APPDATA%\mottobar (the sample quotes of the display's language copied there on its first start) and
#     writes nothing beside itself; --current and --quit reach it;
#   - the newer setup, silent, over the running program: the program is asked to quit and
#     ends, the install succeeds in place, the entry shows the newer version, and the user's
#     quotes and settings are as they were;
#   - the uninstaller's first page speaks the language too; Cancel ends it, and the
#     program stays installed;
#   - the silent uninstall, with the program running and set to start at login: the program
#     ends, its files, folder, shortcut, uninstall entry and start-at-login value are gone,
#     and %APPDATA%\mottobar with the user's quotes and settings stays.
# Usage: installer.sh SETUP_EXE OLDER_SETUP_EXE WINDOW_CONTROLS_EXE [SCREENSHOTS]
#   SETUP_EXE is named mottobar-VERSION-windows-x64-setup.exe, which gives its version;
#   OLDER_SETUP_EXE is named the same way, or else is taken for version 0.0.1;
#   WINDOW_CONTROLS_EXE, the helper built beside the tests, reads and presses a window's
#   controls;
#   SCREENSHOTS, a folder for pictures of the first pages, taken when ImageMagick's import
#   is there.
# With DISPLAY (a window manager running) and WINEPREFIX set, in a prefix where mottobar is
# neither installed nor has settings: everything the test makes there is removed at its end.
set -euo pipefail
[ $# -eq 3 ] || [ $# -eq 4 ] || { echo "usage: $0 SETUP_EXE OLDER_SETUP_EXE WINDOW_CONTROLS_EXE [SCREENSHOTS]" >&2; exit 2; }
for exe in "$1" "$2" "$3"; do
    [ -f "$exe" ] || { echo "installer: FAIL: no program $exe" >&2; exit 1; }
done
setup=$(realpath "$1")
older_setup=$(realpath "$2")
window_controls=$(realpath "$3")
shots=${4:-}
[ -z "$shots" ] || { mkdir -p "$shots" && shots=$(realpath "$shots"); }
work=$(mktemp -d)
program_pid=
setup_pid=
made_by_us=
# Wine's programs print CR LF and read no input here.
wine_quiet() { wine "$@" </dev/null 2>/dev/null | tr -d '\r'; }

NAME=installer
# shellcheck source=tests/windows/checks.sh
. "$(dirname "$0")/checks.sh"
ended() { [ ! -e "/proc/$1" ]; }
# reg_value KEY NAME: the data of a registry value; status 1 when there is none.
reg_value()
{
    wine_quiet reg query "$1" /v "$2" |
        awk -F '    ' -v name="$2" '$2 == name {print $4; found = 1} END {exit !found}'
}
reg_key_exists() { wine reg query "$1" </dev/null >/dev/null 2>&1; }

# What the setup and the uninstaller say in the language of the display: their captions,
# a line of our own welcome text, and the uninstaller's button.
language=${LC_ALL:-${LANG:-C}}
language=${language%%.*}
case $language in
    zh_CN | zh_SG)
        samples_language=zh_CN
        setup_caption="mottobar 安装" welcome="不需要管理员权限" uninstall_caption="mottobar 卸载" uninstall_button="卸载(&U)"
        ;;
    zh_TW | zh_HK | zh_MO)
        samples_language=zh_TW
        setup_caption="mottobar 安裝" welcome="不需要系統管理員權限" uninstall_caption="mottobar 解除安裝"
        uninstall_button="解除安裝(&U)"
        ;;
    *)
        samples_language=en
        setup_caption="mottobar Setup" welcome="no administrator rights are needed" uninstall_caption="mottobar Uninstall"
        uninstall_button="&Uninstall"
        ;;
esac
# shown TITLE: the id of a visible window of that title (and maybe spaces, which NSIS adds
# on pages without a caption of their own); status 1 when there is none.
shown() { xdotool search --onlyvisible --name "^$1 *\$" 2>/dev/null | head -1 | grep .; }
# shown_titles: the titles of the visible windows, for a failure's message.
shown_titles()
{
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        printf '"%s" ' "$(xdotool getwindowname "$id" 2>/dev/null)"
    done
}
# texts_of TITLE: the texts of the controls of the window of that title, one a line.
texts_of() { wine "$window_controls" "$1" </dev/null 2>/dev/null | tr -d '\r'; }
# press TITLE ID: clicks the button of that id in a window of that title that has one:
# 2 Cancel, 6 Yes.
press() { wine "$window_controls" "$1" "$2" </dev/null >/dev/null 2>&1; }
# says TITLE TEXT: the window of that title shows TEXT in one of its controls.
says() { texts_of "$1" | grep -qF -- "$2"; }
# screenshot NAME TITLE: the window of that title into the screenshots' folder, when there
# is one.
screenshot()
{
    local file=$shots/$1-$language.png
    [ -n "$shots" ] && command -v import >/dev/null || return 0
    import -window "$(shown "$2")" "$file" 2>/dev/null || fail "no screenshot of \"$2\" could be taken"
    echo "installer: screenshot $file"
}

version_of()
{
    local name
    name=$(basename "$1")
    case $name in
        mottobar-*-windows-x64-setup.exe)
            name=${name#mottobar-}
            echo "${name%-windows-x64-setup.exe}"
            ;;
        *) return 1 ;;
    esac
}
version=$(version_of "$setup") || fail "$1 is not named mottobar-VERSION-windows-x64-setup.exe"
older_version=$(version_of "$older_setup") || older_version=0.0.1
[ "$version" != "$older_version" ] || fail "both setup programs are of version $version"

local_appdata_win=$(wine_quiet cmd /c echo '%LOCALAPPDATA%')
appdata_win=$(wine_quiet cmd /c echo '%APPDATA%')
[ -n "$local_appdata_win" ] && [ "${local_appdata_win#%}" = "$local_appdata_win" ] ||
    fail "Wine gives no %LOCALAPPDATA% (is WINEPREFIX set?)"
install_win="$local_appdata_win\\Programs\\mottobar"
program_win="$install_win\\mottobar.exe"
install_dir=$(winepath -u "$install_win")
user_dir=$(winepath -u "$appdata_win\\mottobar")
shortcut=$(winepath -u "$appdata_win\\Microsoft\\Windows\\Start Menu\\Programs\\mottobar.lnk")
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\mottobar'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

if [ -e "$install_dir" ] || [ -e "$user_dir" ] || [ -e "$shortcut" ] || reg_key_exists "$uninstall_key"; then
    fail "mottobar is installed in this Wine prefix already, or has settings there ($install_dir, $user_dir): run the test in a prefix of its own"
fi
made_by_us=yes

cleanup()
{
    local pid
    for pid in "$program_pid" "$setup_pid"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    if [ -n "$made_by_us" ]; then
        [ -z "$program_pid" ] || wait_for 30 ended "$program_pid" || true
        if [ "$(reg_value "$run_key" mottobar 2>/dev/null)" = "\"$program_win\"" ]; then
            wine reg delete "$run_key" /v mottobar /f </dev/null >/dev/null 2>&1 || true
        fi
        wine reg delete "$uninstall_key" /f </dev/null >/dev/null 2>&1 || true
        rm -rf "$install_dir" "$user_dir" "$shortcut"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# run_setup NAME EXE ARGUMENT...: runs a setup program or the uninstaller and waits for it
# to end; its status.
run_setup()
{
    local name=$1 status=0
    shift
    wine "$@" >"$work/$name.log" 2>&1 </dev/null &
    setup_pid=$!
    wait_for 180 ended "$setup_pid" || fail "$name has not ended within 180 s"
    wait "$setup_pid" || status=$?
    setup_pid=
    return "$status"
}
# current_line: what the installed program's --current prints, when that is one line.
current_line()
{
    wine "$program_win" --current </dev/null >"$work/current.raw" 2>"$work/current.err" || return 1
    tr -d '\r' <"$work/current.raw" >"$work/current.out"
    [ "$(wc -l <"$work/current.out")" -eq 1 ] && [ -n "$(cat "$work/current.out")" ]
}
# start_program: starts the installed program and waits until its banner is shown and it
# answers commands (--current prints its line), as the setup's --quit will be one.
start_program()
{
    wine "$program_win" >>"$work/mottobar.log" 2>&1 </dev/null &
    program_pid=$!
    wait_for 60 xdotool search --onlyvisible --name '^Form1$' ||
        fail "the installed program shows no banner within 60 s: $(tr -d '\r' <"$work/mottobar.log")"
    wait_for 30 current_line ||
        fail "--current printed: $(cat "$work/current.out" 2>/dev/null) $(cat "$work/current.err" 2>/dev/null)"
}
# The user's quotes byte for byte (mine.txt and the copied samples; not all.txt, which the
# program merges anew), and the settings but for the read position, which the program
# itself saves as it ends.
user_data_sums()
{
    local sample
    md5sum "$user_dir/Data/mine.txt"
    for sample in "${samples[@]}"; do
        md5sum "$user_dir/Data/$(basename "$sample")"
    done
    tr -d '\r' <"$user_dir/mottobar.ini" | awk '/^\[/ {skip = ($0 == "[ReadPosition]")} !skip' | md5sum
}

# --- no administrator: the setup asks Windows for no rights (its manifest runs it as
# the user who starts it) and writes nothing for all users
for exe in "$setup" "$older_setup"; do
    LC_ALL=C grep -aq 'level="asInvoker"' "$exe" || fail "$(basename "$exe") does not ask to run as the invoking user"
done
pass "both setups run as the invoking user (asInvoker), no administrator asked for"

# --- the setup's first page, cancelled
wine "$setup" >"$work/first-page.log" 2>&1 </dev/null &
setup_pid=$!
wait_for 60 shown "$setup_caption" ||
    fail "in $language the setup shows no window \"$setup_caption\" within 60 s; shown: $(shown_titles)"
wait_for 10 says "$setup_caption" "$welcome" ||
    fail "in $language the setup's first page reads: $(texts_of "$setup_caption" | paste -sd'|')"
screenshot installer-first-page "$setup_caption"
pass "in $language the setup's first page is \"$setup_caption\" and says \"$welcome\""
press "$setup_caption" 2 || fail "the setup's first page has no Cancel button"
# The question whether to quit, a box of the setup's caption.
wait_for 10 press "$setup_caption" 6 || fail "Cancel on the setup's first page asked nothing; shown: $(shown_titles)"
wait_for 30 ended "$setup_pid" || fail "the setup did not end when Cancel was confirmed"
setup_pid=
[ ! -e "$install_dir" ] || fail "the cancelled setup left $install_dir"
pass "Cancel, and Yes to quitting, ended the setup with nothing installed"

# --- the older version, silently
status=0
run_setup older-setup "$older_setup" /S || status=$?
[ "$status" -eq 0 ] || fail "the silent setup of $older_version ended with status $status"
for file in mottobar.exe Unitext.exe installed.txt uninstall.exe platforms/qwindows.dll; do
    [ -f "$install_dir/$file" ] || fail "no $file in $install_dir"
done
# Every language's samples as in resources/samples, each with the UTF-8 mark.
source_samples=("$(dirname "$0")"/../../resources/samples/*/*.txt)
for sample in "${source_samples[@]}"; do
    installed_sample=$install_dir/samples/$(basename "$(dirname "$sample")")/$(basename "$sample")
    cmp -s <(printf '\xEF\xBB\xBF'; cat "$sample") "$installed_sample" ||
        fail "$installed_sample is not the sample ${sample#*/resources/samples/} with the UTF-8 mark"
done
# The first start copies those of the language the program speaks, the display's.
samples=("$install_dir"/samples/$samples_language/*.txt)
[ -f "${samples[0]}" ] || fail "no sample quotes in $install_dir/samples/$samples_language"
[ ! -e "$install_dir/Data" ] || fail "the setup made a Data folder in $install_dir"
"$(dirname "$0")/check-translations.sh" "$install_dir" >/dev/null || fail "Qt's Chinese texts are not installed as they should"
pass "silent setup of $older_version: status 0, files in $install_win, ${#source_samples[@]} sample file(s) in $(cd "$install_dir/samples" && echo *), no Data, Qt's texts in translations"
[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
pass "Start-menu shortcut $(basename "$shortcut")"
! reg_key_exists "HKLM\\${uninstall_key#*\\}" || fail "the setup wrote an uninstall entry for all users"
declare -A entry
for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString QuietUninstallString EstimatedSize; do
    value=$(reg_value "$uninstall_key" "$name") || fail "the uninstall entry has no $name"
    [ -n "$value" ] || fail "the uninstall entry's $name is empty"
    entry[$name]=$value
done
[ "${entry[DisplayName]}" = mottobar ] || fail "the uninstall entry's DisplayName is ${entry[DisplayName]}"
[ "${entry[DisplayVersion]}" = "$older_version" ] || fail "the uninstall entry's DisplayVersion is ${entry[DisplayVersion]}"
[ "${entry[UninstallString]}" = "\"$install_win\\uninstall.exe\"" ] ||
    fail "the uninstall entry's UninstallString is ${entry[UninstallString]}"
[ "${entry[QuietUninstallString]}" = "\"$install_win\\uninstall.exe\" /S" ] ||
    fail "the uninstall entry's QuietUninstallString is ${entry[QuietUninstallString]}"
[ $((entry[EstimatedSize])) -gt 0 ] || fail "the uninstall entry's EstimatedSize is ${entry[EstimatedSize]}"
pass "uninstall entry: ${entry[DisplayName]} ${entry[DisplayVersion]} by ${entry[Publisher]}, $((entry[EstimatedSize])) KiB, icon ${entry[DisplayIcon]}"

# --- the installed program: its settings and quotes in %APPDATA%\mottobar
installed_files=$(cd "$install_dir" && find . | LC_ALL=C sort)
start_program
pass "the installed program shows its banner"
samples_copied()
{
    local sample
    for sample in "${samples[@]}"; do
        cmp -s "$sample" "$user_dir/Data/$(basename "$sample")" || return 1
    done
}
wait_for 30 samples_copied || fail "the sample quotes were not copied into $user_dir/Data"
pass "the sample quotes were copied into %APPDATA%\\mottobar\\Data"
# Once the first merge is done, the banner shows the copied samples' lines.
shows_sample()
{
    current_line && cat "$user_dir"/Data/*.txt | tr -d '\r' | sed 's/^\xEF\xBB\xBF//' | grep -qxF -- "$(cat "$work/current.out")"
}
wait_for 60 shows_sample || fail "the installed program shows no line of the samples: $(cat "$work/current.out")"
pass "the banner shows a line of the copied samples: $(cat "$work/current.out")"
printf '\xEF\xBB\xBF早起的鸟儿有虫吃\r\n' >"$user_dir/Data/mine.txt"
wine "$program_win" --quit </dev/null >"$work/quit.log" 2>&1 || fail "--quit ended with status $?: $(cat "$work/quit.log")"
wait_for 60 ended "$program_pid" || fail "the program did not end within 60 s of --quit"
program_pid=
pass "--quit ended the program"
[ -s "$user_dir/mottobar.ini" ] || fail "no settings file $user_dir/mottobar.ini"
written_beside=$(cd "$install_dir" && find . | LC_ALL=C sort | comm -13 <(echo "$installed_files") -)
[ -z "$written_beside" ] || fail "the installed program wrote beside itself: $(echo "$written_beside" | paste -sd' ')"
pass "settings in %APPDATA%\\mottobar\\mottobar.ini, nothing written beside the program"

# --- the newer version over the running program
user_sums=$(user_data_sums)
start_program
status=0
run_setup setup "$setup" /S || status=$?
[ "$status" -eq 0 ] || fail "the silent setup of $version over the running program ended with status $status"
wait_for 30 ended "$program_pid" || fail "the running program did not end during the setup of $version"
program_pid=
pass "silent setup of $version over the running program: it ended, status 0"
value=$(reg_value "$uninstall_key" DisplayVersion) || fail "the uninstall entry is gone after the setup of $version"
[ "$value" = "$version" ] || fail "after the setup of $version, the uninstall entry's DisplayVersion is $value"
[ -f "$install_dir/installed.txt" ] && [ -f "$install_dir/mottobar.exe" ] || fail "files missing after the setup of $version"
pass "the uninstall entry shows version $version"
[ "$(user_data_sums)" = "$user_sums" ] || fail "the user's quotes or settings in $user_dir changed during the setup of $version"
pass "mine.txt, the sample quotes and the settings are as they were"

# --- the uninstaller's first page, cancelled. It goes on from a copy of itself in %TEMP%.
run_setup uninstall-start "$install_win\\uninstall.exe" || fail "the uninstaller did not start: $(cat "$work/uninstall-start.log")"
wait_for 60 shown "$uninstall_caption" ||
    fail "in $language the uninstaller shows no window \"$uninstall_caption\" within 60 s; shown: $(shown_titles)"
wait_for 10 says "$uninstall_caption" "$uninstall_button" ||
    fail "in $language the uninstaller's first page reads: $(texts_of "$uninstall_caption" | paste -sd'|')"
screenshot uninstaller-first-page "$uninstall_caption"
press "$uninstall_caption" 2 || fail "the uninstaller's first page has no Cancel button"
uninstaller_gone() { ! shown "$uninstall_caption"; }
wait_for 30 uninstaller_gone || fail "Cancel did not end the uninstaller"
[ -f "$install_dir/mottobar.exe" ] && reg_key_exists "$uninstall_key" || fail "the cancelled uninstaller removed mottobar"
pass "in $language the uninstaller's first page is \"$uninstall_caption\" with its button $uninstall_button; Cancel ended it"

# --- the uninstall, silent, with the program running and starting at login
wine reg add "$run_key" /v mottobar /d "\"$program_win\"" /f </dev/null >/dev/null 2>&1 ||
    fail "the start-at-login value could not be set"
[ "$(reg_value "$run_key" mottobar)" = "\"$program_win\"" ] ||
    fail "the start-at-login value reads: $(reg_value "$run_key" mottobar)"
start_program
# The uninstaller goes on from a copy of itself in %TEMP%: the files going tell it is done.
status=0
run_setup uninstall "$install_win\\uninstall.exe" /S || status=$?
[ "$status" -eq 0 ] || fail "the silent uninstall ended with status $status"
uninstalled() { [ ! -e "$install_dir" ] && ! reg_key_exists "$uninstall_key"; }
wait_for 120 uninstalled ||
    fail "120 s after the silent uninstall, left: $(cd "$install_dir" 2>/dev/null && find . | paste -sd' ')"
wait_for 30 ended "$program_pid" || fail "the running program did not end during the uninstall"
program_pid=
pass "silent uninstall: the program ended, $install_win and the uninstall entry are gone"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
! reg_value "$run_key" mottobar >/dev/null || fail "the start-at-login value is still there"
pass "the shortcut and the start-at-login value are gone"
[ -f "$user_dir/Data/mine.txt" ] && [ -f "$user_dir/mottobar.ini" ] ||
    fail "the uninstall removed the user's quotes or settings from $user_dir"
[ "$(user_data_sums)" = "$user_sums" ] || fail "the user's quotes or settings in $user_dir changed during the uninstall"
pass "%APPDATA%\\mottobar stays, mine.txt, the sample quotes and the settings as they were"
