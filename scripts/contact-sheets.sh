#!/usr/bin/env bash
# Contact sheets of the built content, for looking at it: contact-sheets.sh [BUILD]
# Writes BUILD/artifacts/art.png (every rasterised picture, by pack), trophies.png and pictures.png
# (the puzzle thumbnails), from BUILD/content made by `make packs`.
set -euo pipefail
build="${1:-build}"
content="$build/content"
out="$build/artifacts"
montage_bin=/usr/bin/montage
font=/usr/share/fonts/truetype/paratype/PTS55F.ttf
[ -d "$content" ] || { echo "contact-sheets: $content is missing; run make packs first" >&2; exit 1; }
mkdir -p "$out"

# sheet NAME TILE SIZE FILES...: one labelled contact sheet, checkerboard behind transparent pictures.
sheet() {
    local name="$1" tile="$2" size="$3"; shift 3
    if [ $# -eq 0 ]; then echo "contact-sheets: nothing for $name"; return; fi
    "$montage_bin" -font "$font" -pointsize 11 -label '%f\n%wx%h' "$@" -tile "$tile" -geometry "$size+6+6" \
        -background '#d8d8d8' -texture pattern:checkerboard "$out/$name.png"
    echo "contact-sheets: $out/$name.png ($# pictures)"
}

mapfile -t art < <(find "$content/art" -type f \( -name '*.png' -o -name '*.jpg' \) ! -path '*/trofei/*' | sort)
mapfile -t trophies < <(find "$content/art/trofei" -type f -name '*.png' 2>/dev/null | sort)
mapfile -t pictures < <(find "$content/pictures/pre" -type f -name '*.jpg' 2>/dev/null | sort)
mapfile -t fonts < <(find "$content/fonts" -type f -name '*.png' | sort)
sheet art 8x 200x150 "${art[@]}"
sheet trophies 9x 96x96 "${trophies[@]}"
sheet pictures 8x 240x160 "${pictures[@]}"
sheet font-pages 2x 512x512 "${fonts[@]}"
