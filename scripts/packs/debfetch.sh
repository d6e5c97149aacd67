#!/usr/bin/env bash
# Downloads a Debian package into the cache and unpacks it there (nothing is installed):
#   debfetch.sh PACKAGE CACHE   ->   CACHE/debs/PACKAGE_*.deb, CACHE/x/PACKAGE/ and its .extracted mark
# A package already downloaded is reused, so a fresh clone on the same machine downloads nothing.
set -euo pipefail
pkg="$1"; cache="$2"
mkdir -p "$cache/debs" "$cache/x"
cd "$cache/debs"
find_deb() { ls -1 "${pkg}"_*.deb 2>/dev/null | sort -V | tail -n 1; }
deb="$(find_deb)"
if [ -z "$deb" ]; then
    if ! apt-get download "$pkg" >/dev/null 2>&1; then
        # The package lists may be missing on a fresh machine: refresh them once and try again.
        sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
        "${sudo_cmd[@]}" apt-get update -q >/dev/null
        apt-get download "$pkg"
    fi
    deb="$(find_deb)"
fi
[ -n "$deb" ] || { echo "debfetch.sh: could not download $pkg" >&2; exit 1; }
rm -rf "../x/$pkg"
mkdir -p "../x/$pkg"
dpkg-deb -x "$deb" "../x/$pkg"
touch "../x/$pkg/.extracted"
