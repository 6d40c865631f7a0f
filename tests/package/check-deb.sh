#!/usr/bin/env bash
# Checks the Debian package that build-deb.sh built: its control fields, its files and
# where they go, the desktop entry and the AppStream description (validated as a
# software centre reads them), the programs in it, and that removing it leaves nothing.
# Usage: check-deb.sh OUT_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
out=$1 source=$2 version=$3 app_id=$4

failures=0
fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
check() # check DESCRIPTION COMMAND...
{
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        fail "$what"
    fi
}

for tool in dpkg-deb desktop-file-validate appstreamcli file; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed (scripts/deps test installs it)" >&2
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done

arch=$(dpkg --print-architecture)
deb=$out/mottobar_${version}_${arch}.deb
[ -f "$deb" ] || { echo "FAIL: no $deb; the folder holds: $(ls "$out")" >&2; exit 1; }
echo "package: $deb ($(stat -c %s "$deb") bytes)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# --- control fields
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is mottobar" test "$(field Package)" = mottobar
check "Version is $version" test "$(field Version)" = "$version"
check "Architecture is $arch" test "$(field Architecture)" = "$arch"
check "Section is utils" test "$(field Section)" = utils
check "Maintainer has a name and an address" grep -Eq '^[^<]+ <[^@ ]+@[^> ]+>$' <<<"$(field Maintainer)"
check "Description has a summary line and a long text" test "$(field Description | wc -l)" -ge 2

# Depends, one alternative group a line.
field Depends | sed 's/, /\n/g' >"$tmp/depends"
echo "Depends: $(field Depends)"
for wanted in 'libqt6svg6' 'qt6-qpa-plugins' 'qt6-translations-l10n' 'fonts-noto-cjk | fonts-wqy-microhei'; do
    check "Depends names \"$wanted\"" grep -Fxq "$wanted" "$tmp/depends"
done
# What dpkg-shlibdeps found in the programs, with the least versions.
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    check "Depends names $library with a least version (dpkg-shlibdeps ran)" \
        grep -Eq "^${library//+/\\+} \\(>= [^)]+\\)$" "$tmp/depends"
done

# --- files: exactly these, in these places, with these modes
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +/, ""); print }' \
    | sed 's|^\./||' | sort >"$tmp/files"
{
    echo usr/bin/mottobar
    echo usr/libexec/mottobar/Unitext
    echo "usr/share/applications/$app_id.desktop"
    echo usr/share/icons/hicolor/scalable/apps/mottobar.svg
    echo "usr/share/metainfo/$app_id.metainfo.xml"
    echo usr/share/doc/mottobar/copyright
    (cd "$source/resources/samples" && find . -name '*.txt' -type f) | sed 's|^\./|usr/share/mottobar/|'
} | sort >"$tmp/expected"
if cmp -s "$tmp/files" "$tmp/expected"; then
    echo "ok: the package holds exactly the expected files"
else
    fail "the package's files differ from the expected ones (< in the package, > expected):"
    diff "$tmp/files" "$tmp/expected" >&2 || true
fi
mode_of() { dpkg-deb -c "$deb" | awk -v p="./$1" '$NF == p { print $1 }'; }
check "mottobar is executable" test "$(mode_of usr/bin/mottobar)" = -rwxr-xr-x
check "Unitext is executable" test "$(mode_of usr/libexec/mottobar/Unitext)" = -rwxr-xr-x
check "every other file is -rw-r--r--" test -z "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && $1 != "-rw-r--r--" \
    && $NF != "./usr/bin/mottobar" && $NF != "./usr/libexec/mottobar/Unitext"')"
check "every file belongs to root" test -z "$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')"
check "the package has no maintainer scripts" \
    test "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')" = \
    "control md5sums "

# --- the files themselves
root=$tmp/root
dpkg-deb -x "$deb" "$root"
for program in usr/bin/mottobar usr/libexec/mottobar/Unitext; do
    check "$program is a stripped ELF executable" \
        grep -Eq 'ELF .*executable.*, stripped$' <<<"$(file -b "$root/$program")"
done
check "the icon is an SVG image" grep -q 'SVG' <<<"$(file -b "$root/usr/share/icons/hicolor/scalable/apps/mottobar.svg")"
for sample in "$source"/resources/samples/*/*.txt; do
    name=${sample#"$source"/resources/samples/}
    check "the sample $name is installed unchanged" cmp -s "$sample" "$root/usr/share/mottobar/$name"
done
check "the copyright file is the licence" cmp -s "$source/LICENSE" "$root/usr/share/doc/mottobar/copyright"
check "the installed mottobar prints its version" \
    test "$("$root/usr/bin/mottobar" --version 2>&1)" = "mottobar $version"

desktop=$root/usr/share/applications/$app_id.desktop
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$desktop"
entry() { grep -m1 "^$1=" "$desktop" | cut -d= -f2-; }
check "the desktop entry starts mottobar" test "$(entry Exec)" = mottobar
check "the desktop entry's icon is the installed one" test "$(entry Icon)" = mottobar
check "the desktop entry is in the Utility category" grep -q '\(^\|;\)Utility;' <<<"$(entry Categories)"
# English (the keys without a language), Simplified and Traditional Chinese.
for key in Name GenericName Comment Keywords; do
    for language in "" zh_CN zh_TW; do
        check "the desktop entry has $key${language:+ in $language}" test -n "$(entry "$key${language:+\\[$language\\]}")"
    done
done

metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
check "appstreamcli accepts the AppStream description" appstreamcli validate --no-net --pedantic "$metainfo"
check "appstreamcli accepts the installed tree (entry and description together)" \
    appstreamcli validate-tree --no-net "$root/usr"
check "the AppStream id is $app_id" grep -q "<id>$app_id</id>" "$metainfo"
check "the AppStream description launches $app_id.desktop" \
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
check "the AppStream description names the release $version" grep -q "<release version=\"$version\"" "$metainfo"
check "the AppStream project licence is the licence's" grep -q '<project_license>MIT</project_license>' "$metainfo"
# The name, the summary and each paragraph or list item of the description, in English (no
# language) and in Simplified and Traditional Chinese.
english_paragraphs=$(grep -cE '<(p|li)>' "$metainfo")
for language in zh-CN zh-TW; do
    for element in name summary; do
        check "the AppStream $element is in $language" grep -q "<$element xml:lang=\"$language\">" "$metainfo"
    done
    check "each of the $english_paragraphs paragraphs and items of the AppStream description is in $language" \
        test "$(grep -cE "<(p|li) xml:lang=\"$language\">" "$metainfo")" -eq "$english_paragraphs"
done
check "the licence is the MIT licence" grep -q '^MIT License$' "$source/LICENSE"

# --- installed with dpkg into a private root, then removed: nothing may stay behind
admin=$tmp/admin
instdir=$tmp/instdir
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$instdir"
touch "$admin/status"
pkg() { dpkg --admindir="$admin" --instdir="$instdir" --force-not-root --force-depends --force-script-chrootless "$@"; }
if pkg -i "$deb" >"$tmp/dpkg.log" 2>&1; then
    check "dpkg installs every file of the package" \
        test "$(cd "$instdir" && find . -type f | sed 's|^\./||' | sort)" = "$(cat "$tmp/expected")"
    check "dpkg records the package as installed" grep -q '^install ok installed$' \
        <<<"$(dpkg-query --admindir="$admin" -W -f='${Status}' mottobar)"
    if pkg --purge mottobar >>"$tmp/dpkg.log" 2>&1; then
        check "removing the package leaves no file and no folder" test -z "$(find "$instdir" -mindepth 1)"
    else
        fail "dpkg could not remove the package: $(cat "$tmp/dpkg.log")"
    fi
else
    fail "dpkg could not install the package: $(cat "$tmp/dpkg.log")"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
