#!/usr/bin/env bash
# Builds the Debian package from a build folder into an empty output folder.
# Usage: build-deb.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1 out=$2

for tool in cpack dpkg-shlibdeps file; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed (scripts/deps test installs it)" >&2
        [ "${CI:-}" = true ] && exit 1
        exit 77
    fi
done

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out"
rm -rf "$out/_CPack_Packages"
ls -l "$out"/*.deb
