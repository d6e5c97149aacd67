#!/usr/bin/env bash
# Makes one puzzle picture from its committed source image: picture.sh SOURCE ID OUTDIR
# OUTDIR/hi, mid, low get ID.jpg (long side at most 1280, 1024, and 800 × 600 for the board);
# OUTDIR/pre gets the thumbnail ID_s.jpg (long side 320). The source is decoded once for these.
# For screens of more device pixels per screen pixel, OUTDIR/low gets ID@2x.jpg, the board's picture at
# exactly twice the size of ID.jpg where the source holds that many pixels (else the source at its own
# size: nothing is made larger than its source), and OUTDIR/pre ID_s@2x.jpg, the thumbnail at exactly
# twice its size.
set -euo pipefail
src="$1"; id="$2"; dir="$3"
convert_bin=/usr/bin/convert
identify_bin=/usr/bin/identify
[ -f "$src" ] || { echo "picture.sh: $src is missing; scripts/import-pictures.sh makes it" >&2; exit 1; }
mkdir -p "$dir/hi" "$dir/mid" "$dir/low" "$dir/pre"
"$convert_bin" "${src}[0]" -auto-orient -strip -colorspace sRGB -background white -alpha remove -alpha off \
    -resize '1280x1280>' -quality 90 -write "jpg:$dir/hi/$id.jpg" \
    -resize '1024x1024>' -write "jpg:$dir/mid/$id.jpg" \
    -resize '800x600>' -write "jpg:$dir/low/$id.jpg" \
    -resize '320x320>' -quality 88 "jpg:$dir/pre/${id}_s.jpg"

size() { "$identify_bin" -format '%w %h\n' "$1"; }
read -r bw bh < <(size "$dir/low/$id.jpg")
read -r tw th < <(size "$dir/pre/${id}_s.jpg")
read -r sw sh < <("$convert_bin" "${src}[0]" -auto-orient -format '%w %h\n' info:)
board="$((2 * bw))x$((2 * bh))!"
if [ "$sw" -lt $((2 * bw)) ] || [ "$sh" -lt $((2 * bh)) ]; then
    board="${sw}x${sh}!"
    echo "  picture  $id: the source (${sw}x${sh}) holds less than twice the board's ${bw}x${bh}" >&2
fi
"$convert_bin" "${src}[0]" -auto-orient -strip -colorspace sRGB -background white -alpha remove -alpha off \
    -resize "$board" -quality 90 -write "jpg:$dir/low/$id@2x.jpg" \
    -resize "$((2 * tw))x$((2 * th))!" -quality 88 "jpg:$dir/pre/${id}_s@2x.jpg"
