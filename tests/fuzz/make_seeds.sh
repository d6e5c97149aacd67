#!/usr/bin/env bash
# Remakes the seed corpora in corpus/<target>/ from the shipped data files, the built sounds, the font
# fixture and a few tiny pictures. Seeds are kept in the repository; run this only when the readers'
# formats change. The seeds of catalogue, last_player, pzl, progress and set_bin are written by hand
# (the files they stand for are made by the game, not shipped) and are left as they are.
#   tests/fuzz/make_seeds.sh [path/to/mzpack]   (default: build/tools/mzpack; needs `make packs` for the sounds)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
mzpack="${1:-$root/build/tools/mzpack}"
corpus="$here/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

content="$root/build/content"
for t in pack edition resources tuning strings game_xml font image catalogue sound cut; do mkdir -p "$corpus/$t"; done

# Pictures: tiny PNGs (truecolour with alpha, palette) and a tiny JPEG, no metadata chunks.
convert -size 2x2 xc:'#FF000080' -strip PNG32:"$corpus/image/rgba_2x2.png"
convert -size 3x1 xc:blue -strip PNG8:"$corpus/image/palette_3x1.png"
convert -size 4x4 gradient:red-white -strip -quality 50 "$corpus/image/gray_4x4.jpg"
cp "$root/tests/unit/fixtures/fonts/fixture.png" "$corpus/image/font_page.png"

# Data files as shipped.
cp "$root/assets/data/editions.xml" "$corpus/edition/editions.xml"
cp "$root/assets/data/resource.xml" "$corpus/resources/resource.xml"
cp "$root/assets/data/config.xml" "$corpus/tuning/config.xml"
cp "$root/assets/data/strings.xml" "$corpus/strings/strings.xml"
# The catalogue seed corpus/catalogue/pzls.xml is kept as written by hand: pzls.xml itself is made at build time.

# game.xml as the engine writes it: byte-order mark, declaration, one element per line.
printf '\xEF\xBB\xBF<?xml version="1.0"?>\n<Config>\n\t<Main resX="1920" resY="1080" support1024="true" FullScreen="true" Log="false" />\n</Config>\n' \
  >"$corpus/game_xml/game.xml"
printf '\xEF\xBB\xBF<?xml version="1.0"?>\n<Config>\n\t<Main resX="1024" resY="768" support1024="false" FullScreen="false" Log="true" />\n</Config>\n' \
  >"$corpus/game_xml/windowed.xml"

# Font descriptions: the unit-test fixture and a one-glyph description.
cp "$root/tests/unit/fixtures/fonts/fixture.fnt" "$corpus/font/fixture.fnt"
cat >"$corpus/font/one_glyph.fnt" <<'FNT'
<?xml version="1.0"?>
<font>
	<info face="x" size="20"/>
	<pages><page id="0" file="fixture.png"/></pages>
	<chars count="1"><char id="65" x="165" y="3" width="12" height="12" xoffset="0" yoffset="3"/></chars>
</font>
FNT

# Packs with the common pack password: the edition pack (one deflated member) and a pack with a
# deflated XML member and a stored picture.
cp "$root/assets/data/editions.xml" "$work/editions.xml"
"$mzpack" --out "$corpus/pack/editions.zip" --password tolm4 editions.xml="$work/editions.xml"
"$mzpack" --out "$corpus/pack/two_members.zip" --password tolm4 \
  editions.xml="$work/editions.xml" tiny.png="$corpus/image/rgba_2x2.png"
# A plain zip with one stored, unprotected member: the reader must read it whatever the password.
python3 - "$corpus/pack/plain.zip" "$work/editions.xml" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_STORED) as z:
    z.write(sys.argv[2], "editions.xml")
PY

# Sounds: the two shortest effects as built for the music pack, and small WAVE files (16-bit mono,
# 8-bit stereo) like the unit tests use.
for s in button_over gui_click; do cp "$content/sounds/$s.ogg" "$corpus/sound/$s.ogg"; done
sox -n -r 22050 -c 1 -b 16 "$corpus/sound/mono16.wav" synth 0.01 sine 440
sox -n -r 11025 -c 2 -b 8 "$corpus/sound/stereo8.wav" synth 0.01 sine 220

# Pictures for the cut: three option bytes (pieces on the shorter side, distortion, rotation) ahead of
# the picture file: a tiny PNG, a one-pixel PNG and a small JPEG of a puzzle picture.
cut_seed() {  # cut_seed NAME N DISTORTION ROTATION PICTURE
  { printf "\\x$(printf %02x "$2")\\x$(printf %02x "$3")\\x$(printf %02x "$4")"; cat "$5"; } >"$corpus/cut/$1"
}
convert -size 1x1 xc:'#336699' -strip PNG32:"$work/one.png"
picture=$(find "$root/assets/pictures/src" -name '*.jpg' | sort | head -n 1)
convert "$picture" -resize 64x48! -strip -quality 60 "$work/small.jpg"
cut_seed tiny_n2.bin 2 0 0 "$corpus/image/rgba_2x2.png"
cut_seed one_pixel_n4.bin 4 100 1 "$work/one.png"
cut_seed small_n6.bin 6 160 1 "$work/small.jpg"
cut_seed small_n30.bin 30 255 0 "$work/small.jpg"
