#!/usr/bin/env bash
# Reads a pack password from the tuning file into a file for mzpack: password.sh CONFIG.xml KEY OUT
# The file is rewritten only when the password changes, so the packs are not rebuilt for other tuning edits.
set -euo pipefail
config="$1"; key="$2"; out="$3"
if [ ! -f "$config" ]; then
    echo "packs: error: $config is missing; the pack passwords are its tuning values pack_password and music_pack_password" >&2
    exit 1
fi
value="$(xmllint --xpath "string(/*/${key}/@var)" "$config")"
if [ -z "$value" ]; then
    echo "packs: error: $config has no value for $key" >&2
    exit 1
fi
mkdir -p "$(dirname "$out")"
umask 077
printf '%s\n' "$value" > "$out.part"
if [ -f "$out" ] && cmp -s "$out" "$out.part"; then rm -f "$out.part"; else mv "$out.part" "$out"; fi
