#!/usr/bin/env bash
# `make install` on a fresh machine, in miniature: the build's install rules put the game below a
# temporary DESTDIR and prefix; the installed program, started from / with an empty home folder, finds
# its game folder, starts, writes only below the XDG data home and ends cleanly on SIGTERM; then the
# manifest removes every installed file again.
#   install.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

readonly kWaitSeconds=180  # start-up under a software GL renderer and a sanitizer build is slow
readonly kStopSeconds=30   # from SIGTERM to the end of the process
readonly kPrefix=/opt/mozaika-test  # an install prefix no system uses, below DESTDIR
readonly kIconSizes="16 22 24 32 48 64 128 256"  # hicolor sizes the install rules promise

fail() {
  echo "install: $*" >&2
  exit 1
}

[ $# -eq 2 ] || fail "usage: $0 SOURCE_DIR BUILD_DIR"
source_dir=$1 build_dir=$2
scratch=$(mktemp -d)
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then kill -9 "$game_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# The install rules of the build, into DESTDIR; the manifest goes into the build folder as with make install.
dest="$scratch/root"
DESTDIR="$dest" cmake --install "$build_dir" --prefix "$kPrefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
root="$dest$kPrefix"
manifest="$build_dir/install_manifest.txt"
[ -f "$manifest" ] || fail "no install manifest at $manifest"
cp "$manifest" "$scratch/manifest.txt"

for f in bin/mozaika share/mozaika/DATA share/mozaika/config.xml share/mozaika/pzls.xml \
  share/applications/mozaika.desktop share/icons/hicolor/scalable/apps/mozaika.svg \
  share/metainfo/io.github.mozaika.Mozaika.metainfo.xml share/man/man6/mozaika.6.gz; do
  [ -e "$root/$f" ] || fail "not installed: $f"
done
[ -x "$root/bin/mozaika" ] || fail "bin/mozaika is not executable"
gzip -t "$root/share/man/man6/mozaika.6.gz" || fail "the manual page is not gzip-compressed"
for s in $kIconSizes; do
  icon="$root/share/icons/hicolor/${s}x${s}/apps/mozaika.png"
  [ -f "$icon" ] || fail "no ${s}x${s} icon"
  got=$(identify -format '%wx%h' "$icon") || fail "the ${s}x${s} icon is not a picture"
  [ "$got" = "${s}x${s}" ] || fail "the ${s}x${s} icon is $got"
done
grep -qx 'Exec=mozaika %F' "$root/share/applications/mozaika.desktop" || fail "the desktop entry does not start mozaika"
grep -qx 'Icon=mozaika' "$root/share/applications/mozaika.desktop" || fail "the desktop entry names no icon"
# Nothing outside the prefix below DESTDIR: a DESTDIR that was not honoured would put files elsewhere.
stray=$(find "$dest" -mindepth 1 -not -path "$dest/opt" -not -path "$root" -not -path "$root/*" -print)
[ -z "$stray" ] || fail "files installed outside the prefix: $stray"
sed "s|^$dest||" "$scratch/manifest.txt" | grep -v "^$kPrefix/" && fail "the manifest lists files outside the prefix"

# The installed tree as it was, to see that the game changes nothing in it.
(cd "$root" && find . -type f -exec md5sum {} + | sort) >"$scratch/tree.before"

home="$scratch/home"
data_home="$home/.local/share"
mkdir -p "$home"
touch "$scratch/stamp"
sleep 1  # file times have a one-second grain on some file systems
# The GL driver's shader cache (in the XDG cache home) is the driver's writing, not the game's: off.
(
  cd /
  exec env -u DISPLAY -u WAYLAND_DISPLAY MESA_SHADER_CACHE_DISABLE=true HOME="$home" XDG_DATA_HOME="$data_home" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/bin/mozaika"
) >"$scratch/game.log" 2>"$scratch/game.err" &
game_pid=$!

deadline=$((SECONDS + kWaitSeconds))
until grep -q "^Init Complete" "$scratch/game.log"; do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    tail -n 20 "$scratch/game.log" "$scratch/game.err" >&2
    fail "the installed game ended before its start-up was complete"
  fi
  [ "$SECONDS" -lt "$deadline" ] || { tail -n 20 "$scratch/game.log" >&2; fail "no 'Init Complete' after ${kWaitSeconds}s"; }
  sleep 1
done
grep -q "^Execution dir is $root/share/mozaika" "$scratch/game.log" ||
  { grep "Execution dir" "$scratch/game.log" >&2; fail "the game did not run in the installed game folder"; }

kill -TERM "$game_pid" 2>/dev/null || {
  tail -n 20 "$scratch/game.log" "$scratch/game.err" >&2
  fail "the installed game ended by itself after its start-up"
}
status=0
for _ in $(seq "$kStopSeconds"); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 1
done
kill -0 "$game_pid" 2>/dev/null && fail "still running ${kStopSeconds}s after SIGTERM"
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || { tail -n 20 "$scratch/game.err" >&2; fail "exit status $status after SIGTERM"; }
# A sanitizer build reports through standard error; nothing else is expected there.
if grep -q "Sanitizer" "$scratch/game.err"; then cat "$scratch/game.err" >&2; fail "a sanitizer reported"; fi

# Written: the game's data folder in the XDG data home, nothing else in the home folder or the scratch folder.
written=$(find "$scratch" -newer "$scratch/stamp" -type f -not -name 'game.log' -not -name 'game.err' \
  -not -path "$data_home/*" -print)
[ -z "$written" ] || fail "files written outside the XDG data home: $written"
[ -n "$(find "$data_home" -type f -print -quit 2>/dev/null)" ] || fail "nothing written in the XDG data home"
(cd "$root" && find . -type f -exec md5sum {} + | sort) >"$scratch/tree.after"
diff "$scratch/tree.before" "$scratch/tree.after" >&2 || fail "the installed tree changed while the game ran"

# The manifest removes every installed file and the game folder.
DESTDIR="$dest" cmake -DMANIFEST="$manifest" -P "$source_dir/cmake/uninstall.cmake" >"$scratch/uninstall.log" ||
  { cat "$scratch/uninstall.log" >&2; fail "uninstall failed"; }
left=$(find "$dest" -type f -print)
[ -z "$left" ] || fail "files left after uninstall: $left"
[ ! -e "$root/share/mozaika" ] || fail "share/mozaika left after uninstall"
[ ! -e "$manifest" ] || fail "the manifest is still there after uninstall"
echo "install: installed, started from / with data in $(cd "$data_home" && find . -mindepth 1 -maxdepth 2 -type d | head -3 | tr '\n' ' '), stopped cleanly, uninstalled"
