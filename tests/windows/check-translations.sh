#!/usr/bin/env bash
# Checks Qt's own texts beside a Windows program, where the program looks for them: the
# folder's translations\ holds Qt's translations into Simplified and Traditional Chinese,
# qtbase_zh_CN.qm and qtbase_zh_TW.qm, and the catalogs qt_zh_CN.qm and qt_zh_TW.qm; each
# is a Qt translation file, and every file that one of them loads with itself is there too
# (else Qt loads none of them). Usage: check-translations.sh FOLDER
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 FOLDER" >&2; exit 2; }
folder=$1/translations
NAME=check-translations
# shellcheck source=tests/windows/checks.sh
. "$(dirname "$0")/checks.sh"

qm_magic=3cb86418caef9c95cd211cbf60a1bddd
# loaded_with FILE: the names of the translations that a .qm file loads with itself, one a
# line. After its 16 bytes of magic a .qm file is a row of blocks: a tag byte, a length of
# four bytes (big-endian), the data; the block tagged 0x96 holds the names, each a length
# of four bytes and UTF-16BE letters.
loaded_with()
{
    od -An -v -tu1 "$1" | awk '
        { for (i = 1; i <= NF; i++) b[n++] = $i }
        function u32(at) { return ((b[at] * 256 + b[at + 1]) * 256 + b[at + 2]) * 256 + b[at + 3] }
        END {
            for (at = 16; at + 5 <= n; at += 5 + size) {
                size = u32(at + 1)
                if (b[at] != 150)
                    continue
                for (q = at + 5; q < at + 5 + size; q += 4 + length_) {
                    length_ = u32(q)
                    name = ""
                    for (k = 0; k < length_; k += 2)
                        name = name sprintf("%c", b[q + 4 + k] * 256 + b[q + 4 + k + 1])
                    print name
                }
            }
        }'
}

[ -d "$folder" ] || fail "no translations folder in $1"
for wanted in qtbase_zh_CN qtbase_zh_TW qt_zh_CN qt_zh_TW; do
    [ -f "$folder/$wanted.qm" ] || fail "no $wanted.qm in $folder; it holds: $(ls "$folder" | paste -sd' ')"
done
for file in "$folder"/*.qm; do
    [ "$(od -An -v -tx1 -N16 "$file" | tr -d ' \n')" = "$qm_magic" ] || fail "$file is no Qt translation file"
    while read -r name; do
        [ -f "$folder/$name.qm" ] || fail "$(basename "$file") loads $name.qm with itself, which is not in $folder"
    done < <(loaded_with "$file")
done
pass "Qt's texts in Simplified and Traditional Chinese in $folder: $(cd "$folder" && ls | paste -sd' ')"
