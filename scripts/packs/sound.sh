#!/usr/bin/env bash
# Renders one sound recipe (assets/sounds/NAME.sh) to Ogg Vorbis: sound.sh RECIPE OUT.ogg QUALITY
set -euo pipefail
recipe="$(realpath "$1")"; out="$2"; quality="$3"
lib="$(dirname "$recipe")/lib.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$(dirname "$out")"
out="$(realpath "$out")"
cd "$work"
# shellcheck source=/dev/null
source "$lib"
# shellcheck source=/dev/null
source "$recipe"
render
[ -s out.wav ] || { echo "sound.sh: $recipe made no out.wav" >&2; exit 1; }
oggenc -Q -q "$quality" -o "$out.part" out.wav
mv "$out.part" "$out"
