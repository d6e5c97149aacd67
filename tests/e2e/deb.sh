#!/usr/bin/env bash
# The Debian package on the machine itself: made from this build (scripts/deb/build-deb.sh), checked with
# lintian, installed with dpkg; the installed game, started from / with an empty home folder under a virtual
# X server, finds its game folder, starts, writes only below the XDG data home and ends cleanly on SIGTERM;
# then the package is removed and purged, and nothing of it is left.
# Installing needs root: run otherwise, or with a mozaika package already installed (which it would replace),
# it is skipped with exit code 77.
#   deb.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail

readonly kSkip=77            # ctest's SKIP_RETURN_CODE for this entry
readonly kWaitSeconds=180    # start-up under a software GL renderer and a sanitizer build is slow
readonly kStopSeconds=30     # from SIGTERM to the end of the process
readonly kScreen=1280x1024x24  # the virtual X server's screen: room for the game's 1024 x 768 window
readonly kProgram=/usr/games/mozaika
readonly kGameDir=/usr/share/games/mozaika

fail() {
  echo "deb: $*" >&2
  exit 1
}
skip() {
  echo "deb: skipped: $*"
  exit "$kSkip"
}

# Inside the virtual X server (run by xvfb-run below): the game from /, stopped with SIGTERM once started.
if [ "${1:-}" = inside ]; then
  scratch=$2
  home="$scratch/home"
  cd /
  # The GL driver's shader cache (in the XDG cache home) is the driver's writing, not the game's: off.
  env -u WAYLAND_DISPLAY MESA_SHADER_CACHE_DISABLE=true HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" \
    TMPDIR="$scratch/tmp" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$kProgram" >"$scratch/game.log" 2>"$scratch/game.err" &
  game_pid=$!
  trap 'kill -9 "$game_pid" 2>/dev/null || true' EXIT
  deadline=$((SECONDS + kWaitSeconds))
  until grep -q "^Init Complete" "$scratch/game.log"; do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      tail -n 20 "$scratch/game.log" "$scratch/game.err" >&2
      fail "the installed game ended before its start-up was complete"
    fi
    [ "$SECONDS" -lt "$deadline" ] || { tail -n 20 "$scratch/game.log" >&2; fail "no 'Init Complete' after ${kWaitSeconds}s"; }
    sleep 1
  done
  kill -TERM "$game_pid"
  for _ in $(seq "$kStopSeconds"); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "still running ${kStopSeconds}s after SIGTERM"
  status=0
  wait "$game_pid" || status=$?
  trap - EXIT
  [ "$status" -eq 0 ] || { tail -n 20 "$scratch/game.err" >&2; fail "exit status $status after SIGTERM"; }
  exit 0
fi

[ $# -eq 3 ] || fail "usage: $0 SOURCE_DIR BUILD_DIR VERSION"
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"  # run again inside the X server, from /
source_dir=$1 build_dir=$2 version=$3
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root (the suite runs as root in CI)"
for tool in dpkg-deb dpkg-shlibdeps dpkg-gencontrol xvfb-run; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh installs it)"
done
state=$(dpkg-query -W -f='${db:Status-Status}' mozaika 2>/dev/null || true)
if [ -n "$state" ] && [ "$state" != not-installed ]; then
  skip "a mozaika package is on this machine ($state): installing this one would replace it"
fi

scratch=$(mktemp -d)
installed=
cleanup() {
  if [ -n "$installed" ]; then dpkg -P mozaika >/dev/null 2>&1 || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

bash "$source_dir/scripts/deb/build-deb.sh" "$source_dir" "$build_dir" "$version" "$scratch/out" \
  >"$scratch/build.log" 2>&1 || { cat "$scratch/build.log" >&2; fail "the package could not be made"; }
debs=("$scratch/out/mozaika_${version}_"*.deb)
[ -f "${debs[0]}" ] || { cat "$scratch/build.log" >&2; fail "no mozaika_${version}_*.deb made"; }
deb=${debs[0]}

# What the package holds: the program and game folder in Debian's places for games, the desktop files,
# the manual page, the copyright file and changelog; nothing outside /usr.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\.||; s|/$||' >"$scratch/contents"
for f in "$kProgram" "$kGameDir/DATA" "$kGameDir/config.xml" "$kGameDir/pzls.xml" \
  /usr/share/applications/mozaika.desktop /usr/share/metainfo/io.github.mozaika.Mozaika.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/mozaika.svg /usr/share/icons/hicolor/256x256/apps/mozaika.png \
  /usr/share/man/man6/mozaika.6.gz /usr/share/doc/mozaika/copyright /usr/share/doc/mozaika/changelog.gz; do
  grep -qx "$f" "$scratch/contents" || fail "not in the package: $f"
done
outside=$(grep -v -e '^$' -e '^/usr$' -e '^/usr/' "$scratch/contents" || true)
[ -z "$outside" ] || fail "the package holds files outside /usr: $outside"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2-2.0-0 libepoxy0 libzip4; do
  [[ "$depends" == *"$lib "* ]] || fail "Depends does not name $lib: $depends"
done

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log" >&2; fail "lintian found errors or warnings"; }
  checked="lintian finds no error or warning"
else
  checked="lintian is missing, not checked"
fi

dpkg -i "$deb" >"$scratch/dpkg.log" 2>&1 || { installed=1; cat "$scratch/dpkg.log" >&2; fail "dpkg -i failed"; }
installed=1
[ "$(dpkg-query -W -f='${db:Status-Status}' mozaika)" = installed ] || fail "the package is not installed after dpkg -i"
grep -qx 'Exec=mozaika %F' /usr/share/applications/mozaika.desktop || fail "the desktop entry does not start mozaika"
[ -x "$kProgram" ] || fail "$kProgram is not there after dpkg -i"

home="$scratch/home"
data_home="$home/.local/share"
mkdir -p "$home" "$scratch/tmp"
touch "$scratch/stamp"
sleep 1  # file times have a one-second grain on some file systems
(cd / && xvfb-run -a -s "-screen 0 $kScreen" bash "$self" inside "$scratch") || fail "the installed game did not run cleanly"
grep -q "^Execution dir is $kGameDir" "$scratch/game.log" ||
  { grep "Execution dir\|Game folder" "$scratch/game.log" >&2; fail "the game did not run in $kGameDir"; }
# A sanitizer build reports through standard error; nothing else is expected there.
if grep -q "Sanitizer" "$scratch/game.err"; then cat "$scratch/game.err" >&2; fail "a sanitizer reported"; fi

# Written: the game's data folder in the XDG data home; nothing else in the home, the temporary folder, the
# folder it was started in or the installed files.
written=$(find "$scratch" -newer "$scratch/stamp" -type f -not -name 'game.log' -not -name 'game.err' \
  -not -path "$data_home/*" -print)
[ -z "$written" ] || fail "files written outside the XDG data home: $written"
for f in game.xml LC.pzl; do
  [ -f "$data_home/Mozaika/Mozaika/$f" ] || fail "no $f in the XDG data home's Mozaika/Mozaika"
done
top=$(find / -maxdepth 1 -newer "$scratch/stamp" -type f -print)
[ -z "$top" ] || fail "files written in /: $top"
changed=$(dpkg --verify mozaika) || true
[ -z "$changed" ] || fail "installed files changed while the game ran: $changed"
added=$(find "$kGameDir" /usr/games -newer "$scratch/stamp" -print)
[ -z "$added" ] || fail "new files beside the installed ones: $added"

dpkg -r mozaika >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -r failed"; }
dpkg -P mozaika >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -P failed"; }
installed=
state=$(dpkg-query -W -f='${db:Status-Status}' mozaika 2>/dev/null || true)
[ -z "$state" ] || [ "$state" = not-installed ] || fail "the package is still known to dpkg after dpkg -P: $state"
left=$(while read -r f; do if [ -n "$f" ] && [ "$f" != /usr ] && [ -e "$f" ] && [ ! -d "$f" ]; then echo "$f"; fi; done \
  <"$scratch/contents")
[ -z "$left" ] || fail "files left after dpkg -P: $left"
[ ! -e "$kGameDir" ] || fail "$kGameDir left after dpkg -P"
echo "deb: $(basename "$deb") made, $checked; installed, started from / under X with its data in" \
  "$(cd "$data_home" && find . -mindepth 1 -maxdepth 2 -type d | tr '\n' ' ')and stopped cleanly; removed and purged"
