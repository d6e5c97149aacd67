#!/usr/bin/env bash
# The real game binary, started the way a player starts it, in an empty home folder.
#   real_game.sh fullscreen WxH GAME_BINARY GAME_FOLDER ARTIFACT_DIR
#     Under Xvfb at WxH with no window manager and a game.xml asking for full screen: screenshots of the
#     root window must show the game over each quarter of the screen (the last one is kept).
#   real_game.sh first-start WxH GAME_BINARY GAME_FOLDER ARTIFACT_DIR
#     Under Xvfb at WxH with no window manager and no game.xml at all: the game must open full screen at
#     the desktop's size, its picture reaching every edge (no bars), and record that size in game.xml.
#   real_game.sh no-game-folder GAME_BINARY
#     Started where no game folder can be found: it says so, exits non-zero and writes nothing.
set -euo pipefail

readonly kWaitSeconds=120  # start-up under a software GL renderer and a sanitizer build is slow
# A quarter shows the game when this share of its pixels is not black. The game keeps a thin black
# margin around its table (about 0.1 of a quarter); a window left at 1024 x 768 in the middle of the
# screen lights about 0.35 of each quarter at 1920 x 1080 and 0.6 at 1280 x 1024.
readonly kLitShare=0.75
readonly kNoFolderSeconds=30
# An edge strip (a fiftieth of the screen) shows the game when this share of it is not black: bars
# leave it black; the dimmed table behind the first start's dialog lights about 0.8 of it.
readonly kEdgeShare=0.5
readonly kEdgeStrips=50

fail() {
  echo "real_game: $*" >&2
  exit 1
}

if [ "${1:-}" != inside ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
fi

# Ends the game this shell started: a polite request first (the game quits on SIGTERM), then for sure.
stop_game() {
  local pid=$1 watchdog
  kill "$pid" 2>/dev/null || return 0
  (sleep 10 && kill -9 "$pid" 2>/dev/null) &
  watchdog=$!
  wait "$pid" 2>/dev/null || true
  kill "$watchdog" 2>/dev/null || true
}

# A copy of the binary beside a link named game: the game's own search finds the folder there.
install_beside() {
  local binary=$1 folder=$2
  mkdir -p "$scratch/app" "$scratch/home/.local/share"
  cp "$binary" "$scratch/app/mozaika"
  if [ -n "$folder" ]; then ln -s "$folder" "$scratch/app/game"; fi
}

# Share of non-black pixels in each quarter of a picture: four numbers, top-left first, row by row.
lit_shares() {
  convert "$1" -crop 2x2@ +repage -colorspace Gray -threshold 4% -format '%[fx:mean] ' info:
}

# Share of non-black pixels in the left, right, top and bottom strips of a picture.
edge_shares() {
  local w h s
  w=$(identify -format %w "$1")
  h=$(identify -format %h "$1")
  s=$((w / kEdgeStrips))
  for crop in "${s}x${h}+0+0" "${s}x${h}+$((w - s))+0" "${w}x${s}+0+0" "${w}x${s}+0+$((h - s))"; do
    convert "$1" -crop "$crop" +repage -colorspace Gray -threshold 4% -format '%[fx:mean] ' info:
  done
}

# Inside Xvfb: start the game, then look at the root window until every quarter shows it (and, with
# edges set, every edge strip too).
inside_display() {
  local shot=$1 log=$2 edges=${3:-}
  cd "$scratch/app/game"
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$scratch/app/mozaika" >"$log" 2>&1 &
  game_pid=$!
  local deadline=$((SECONDS + kWaitSeconds)) shares=
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 2
    kill -0 "$game_pid" 2>/dev/null || { tail -20 "$log" >&2; fail "the game ended early"; }
    import -window root "$shot" 2>/dev/null || continue
    shares=$(lit_shares "$shot")
    # shellcheck disable=SC2086 # four numbers
    if [ -n "$edges" ]; then shares="$shares$(edge_shares "$shot")"; fi
    if awk -v min="$kLitShare" -v edge="$kEdgeShare" \
      'BEGIN { for (i = 1; i < ARGC; i++) if (ARGV[i] < (i <= 4 ? min : edge)) exit 1 }' $shares; then
      echo "real_game: lit share of each quarter${edges:+ and edge strip}: $shares"
      return 0
    fi
  done
  fail "after ${kWaitSeconds}s a quarter${edges:+ or an edge} of the screen is still (mostly) black: lit shares $shares; see $shot"
}

# The common part of the runs under Xvfb: MODE WxH GAME_BINARY GAME_FOLDER ARTIFACT_DIR read into size,
# width, height, folder and artifacts; the binary beside the folder, an empty home.
prepare_display_run() {
  [ $# -eq 5 ] || fail "usage: $0 $1 WxH GAME_BINARY GAME_FOLDER ARTIFACT_DIR"
  size=$2 folder=$4 artifacts=$5
  width=${size%x*} height=${size#*x}
  [ -d "$folder/DATA" ] || fail "no built game folder at $folder (make packs)"
  command -v xvfb-run >/dev/null || fail "xvfb-run is missing (scripts/install-deps.sh installs xvfb)"
  install_beside "$3" "$folder"
  mkdir -p "$artifacts"
  export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" REAL_GAME_SCRATCH="$scratch"
}

mode=${1:-}
case "$mode" in
fullscreen)
  prepare_display_run "$@"
  # game.xml below the documents folder: the desktop's size, full screen.
  product=$(sed -n 's/.*<product var="\([^"]*\)".*/\1/p' "$folder/config.xml" | head -1)
  company=$(sed -n 's/.*<company var="\([^"]*\)".*/\1/p' "$folder/config.xml" | head -1)
  if [ -z "$product" ] || [ -z "$company" ]; then fail "no product or company in $folder/config.xml"; fi
  config="$scratch/home/.local/share/$company/$product"
  mkdir -p "$config"
  printf '<?xml version="1.0"?>\n<Config>\n<Main resX="%s" resY="%s" support1024="true" FullScreen="true" Log="false" />\n</Config>\n' \
    "$width" "$height" >"$config/game.xml"
  shot="$artifacts/real_game_fullscreen_${size}.png"
  rm -f "$shot"
  xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash "$0" inside "$shot" "$scratch/game.log"
  echo "real_game: ${size}: the game covers the screen ($shot)"
  ;;
first-start)
  prepare_display_run "$@"
  shot="$artifacts/real_game_first_start_${size}.png"
  rm -f "$shot"
  xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash "$0" inside "$shot" "$scratch/game.log" edges
  config=$(find "$HOME" -name game.xml | head -1)
  [ -n "$config" ] || fail "no game.xml written"
  grep -q "resX=\"$width\" resY=\"$height\"" "$config" || { cat "$config" >&2; fail "game.xml does not record ${size}"; }
  grep -q 'FullScreen="true"' "$config" || { cat "$config" >&2; fail "game.xml does not ask for full screen"; }
  echo "real_game: first start at ${size}: full screen to every edge, game.xml records it ($shot)"
  ;;
no-game-folder)
  [ $# -eq 2 ] || fail "usage: $0 no-game-folder GAME_BINARY"
  binary=$2
  [ ! -d /usr/share/mozaika/DATA ] || fail "an installed game folder exists: this start would find it"
  install_beside "$binary" ""
  cd "$scratch/home"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    timeout "$kNoFolderSeconds" "$scratch/app/mozaika" >"$scratch/out.log" 2>"$scratch/err.log" || status=$?
  [ "$status" -ne 124 ] || fail "still running after ${kNoFolderSeconds}s without a game folder"
  [ "$status" -ne 0 ] || fail "exit code 0 without a game folder"
  grep -q "Game folder not found" "$scratch/out.log" || { cat "$scratch/out.log" >&2; fail "the log does not say the game folder is missing"; }
  grep -q "Game folder not found" "$scratch/err.log" || { cat "$scratch/err.log" >&2; fail "no message for the player"; }
  written=$(find "$scratch/home" -type f)
  [ -z "$written" ] || fail "files written without a game folder: $written"
  echo "real_game: no game folder: exit code $status, nothing written"
  ;;
inside)
  # Internal: run by xvfb-run above, with the display set. The outer run owns the scratch folder.
  scratch=$REAL_GAME_SCRATCH
  game_pid=
  trap '[ -z "$game_pid" ] || stop_game "$game_pid"' EXIT
  inside_display "$2" "$3" "${4:-}"
  ;;
*)
  fail "unknown mode '$mode'"
  ;;
esac
