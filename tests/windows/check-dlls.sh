#!/usr/bin/env bash
# Checks that a folder of Windows programs is complete: every DLL that one of its .exe or
# .dll files imports is in the folder itself or is one of Windows' own (those that Wine
# brings, and the api-ms-win-* sets). Usage: check-dlls.sh FOLDER
set -euo pipefail
folder=$1
system=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
missing=0
while IFS= read -r -d '' file; do
    while read -r dll; do
        lower=${dll,,}
        if [ -e "$folder/$dll" ] || [[ $lower == api-ms-win-* ]] || [ -e "$system/$lower" ]; then
            continue
        fi
        echo "check-dlls: ${file#"$folder"/} needs $dll, which is not in the folder" >&2
        missing=1
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
[ "$missing" -eq 0 ] && echo "check-dlls: every DLL that $(basename "$folder") needs is there"
exit "$missing"
