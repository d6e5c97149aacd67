#!/usr/bin/env bash
# Makes one puzzle picture from its committed source image: picture.sh SOURCE ID OUTDIR
# OUTDIR/hi, mid, low get ID.jpg (long side at most 1280, 1024, and 800 × 600 for the board);
# OUTDIR/pre gets the thumbnail ID_s.jpg (long side 320). The source is decoded once.
set -euo pipefail
src="$1"; id="$2"; dir="$3"
convert_bin=/usr/bin/convert
[ -f "$src" ] || { echo "picture.sh: $src is missing; scripts/import-pictures.sh makes it" >&2; exit 1; }
mkdir -p "$dir/hi" "$dir/mid" "$dir/low" "$dir/pre"
"$convert_bin" "${src}[0]" -auto-orient -strip -colorspace sRGB -background white -alpha remove -alpha off \
    -resize '1280x1280>' -quality 90 -write "jpg:$dir/hi/$id.jpg" \
    -resize '1024x1024>' -write "jpg:$dir/mid/$id.jpg" \
    -resize '800x600>' -write "jpg:$dir/low/$id.jpg" \
    -resize '320x320>' -quality 88 "jpg:$dir/pre/${id}_s.jpg"
