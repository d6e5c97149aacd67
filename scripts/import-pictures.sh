#!/usr/bin/env bash
# Maintainer's tool, never run by make: makes the committed puzzle pictures (assets/pictures/src/<id>.jpg) from
# the Debian packages that assets/pictures/pictures.list names for them. Needs a reachable Debian mirror.
#   scripts/import-pictures.sh [--cache DIR] [--all | ID...]
# No ID: only the listed pictures whose file is missing; IDs: those pictures again; --all: every listed picture.
# Packages are fetched with apt-get download and unpacked (never installed) into DIR, which keeps them for the
# next run, or else into a temporary folder removed at the end.
# Adding a picture: add its line to pictures.list, run this with its id, list it in assets/CREDITS.md with the
# author and licence from usr/share/doc/<package>/copyright inside the package, and commit the JPEG.
set -euo pipefail
cd "$(dirname "$0")/.."

LIST=assets/pictures/pictures.list
PICTURES=assets/pictures
SOURCE_LONG_SIDE=1920   # px; the largest size the build derives (DATA/low's @2x board pictures) is 1600 x 1200
SOURCE_QUALITY=88       # JPEG quality of the committed files
CONVERT=/usr/bin/convert

usage() { echo "usage: scripts/import-pictures.sh [--cache DIR] [--all | ID...]" >&2; exit 2; }

cache="" all=0 ids=()
while [ $# -gt 0 ]; do
    case "$1" in
        --cache) [ $# -ge 2 ] || usage; cache="$2"; shift 2 ;;
        --all) all=1; shift ;;
        -*) usage ;;
        *) ids+=("$1"); shift ;;
    esac
done
[ "$all" -eq 0 ] || [ ${#ids[@]} -eq 0 ] || usage

if [ -z "$cache" ]; then
    cache="$(mktemp -d "${TMPDIR:-/tmp}/mozaika-import.XXXXXX")"
    trap 'rm -rf -- "$cache"' EXIT
fi
mkdir -p "$cache/debs" "$cache/x"
cache="$(cd "$cache" && pwd)"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# The newest downloaded .deb of a package, empty when there is none yet.
newest_deb() { find "$cache/debs" -maxdepth 1 -name "${1}_*.deb" -printf '%f\n' | sort -V | tail -n 1; }

# Downloads a package once and unpacks it into $cache/x/<package>.
fetch() {
    local pkg="$1" deb
    [ -f "$cache/x/$pkg/.extracted" ] && return 0
    deb="$(newest_deb "$pkg")"
    if [ -z "$deb" ]; then
        echo "  debian   $pkg"
        if ! (cd "$cache/debs" && apt-get download -q "$pkg"); then
            # The package lists may be missing or stale on a fresh machine: refresh them once and try again.
            "${sudo_cmd[@]}" apt-get update -q
            (cd "$cache/debs" && apt-get download -q "$pkg")
        fi
        deb="$(newest_deb "$pkg")"
    fi
    [ -n "$deb" ] || { echo "import-pictures: could not download $pkg" >&2; exit 1; }
    rm -rf "${cache:?}/x/$pkg"
    mkdir -p "$cache/x/$pkg"
    dpkg-deb -x "$cache/debs/$deb" "$cache/x/$pkg"
    touch "$cache/x/$pkg/.extracted"
}

wanted() {
    local id="$1" file="$2" w
    [ "$all" -eq 1 ] && return 0
    if [ ${#ids[@]} -eq 0 ]; then [ ! -f "$file" ]; return; fi
    for w in "${ids[@]}"; do [ "$w" = "$id" ] && return 0; done
    return 1
}

# Picture lines: <category> <id> <file> <N> <rot> <package> <path inside the package>
seen=() done_count=0
while read -r cat id file _ _ pkg path rest; do
    case "$cat" in ''|'#'*|'@category') continue ;; esac
    if [ -z "$path" ] || [ -n "$rest" ]; then
        echo "import-pictures: $LIST: bad line for $id" >&2; exit 1
    fi
    seen+=("$id")
    out="$PICTURES/$file"
    wanted "$id" "$out" || continue
    fetch "$pkg"
    src="$cache/x/$pkg/$path"
    [ -f "$src" ] || { echo "import-pictures: $path is not in $pkg" >&2; exit 1; }
    mkdir -p "$(dirname "$out")"
    "$CONVERT" -quiet "${src}[0]" -auto-orient -strip -colorspace sRGB -background white -alpha remove -alpha off \
        -resize "${SOURCE_LONG_SIDE}x${SOURCE_LONG_SIDE}>" -sampling-factor 4:2:0 -quality "$SOURCE_QUALITY" \
        "jpg:$out.part"
    mv "$out.part" "$out"
    echo "  picture  $id  $(/usr/bin/identify -format '%wx%h' "$out")  $(du -k "$out" | cut -f1) KiB"
    done_count=$((done_count + 1))
done < "$LIST"

for w in "${ids[@]}"; do
    printf '%s\n' "${seen[@]}" | grep -qxF -- "$w" || { echo "import-pictures: $w is not in $LIST" >&2; exit 1; }
done
echo "import-pictures: $done_count picture(s) made; check assets/CREDITS.md lists each with its author and licence"
