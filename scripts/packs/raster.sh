#!/usr/bin/env bash
# Rasterises one SVG at an exact size: raster.sh SVG WIDTH HEIGHT OUT.(png|jpg)
# A .jpg is flattened on white and written at quality 90.
set -euo pipefail
svg="$1"; w="$2"; h="$3"; out="$4"
convert_bin=/usr/bin/convert
mkdir -p "$(dirname "$out")"
case "$out" in
    *.jpg|*.jpeg)
        rsvg-convert -w "$w" -h "$h" -f png -o "$out.part.png" "$svg"
        "$convert_bin" "$out.part.png" -background white -alpha remove -alpha off -strip -quality 90 "jpg:$out.part"
        rm -f "$out.part.png" ;;
    *)
        rsvg-convert -w "$w" -h "$h" -f png -o "$out.part" "$svg" ;;
esac
mv "$out.part" "$out"
