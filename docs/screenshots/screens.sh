#!/usr/bin/env bash
# Draws the title, the clearing in fever time and the feed window at every screen shape the game
# fills, in both languages, as docs/screenshots/screen_<shape>_<view>_<language>.png.
#   bash docs/screenshots/screens.sh [BUILD_DIR]   (default build/release, else build/debug)
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-}
if [ -z "$build" ]; then
  for b in "$here/build/release" "$here/build/debug"; do
    [ -x "$b/otterglade" ] && build=$b && break
  done
fi
game=$build/otterglade
out=$here/docs/screenshots
[ -x "$game" ] || { echo "no otterglade in ${build:-build/release or build/debug}: build first" >&2; exit 2; }
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# name, then the runner's screen words: width, height and the top, right, bottom, left insets.
shapes=(
  "540x960:540 960"
  "390x844_notch:390 844 47 0 34 0"
  "360x740:360 740"
  "768x1024:768 1024"
  "1280x720_desktop:1280 720"
)

run() {
  local name=$1
  if "$game" --headless --data-dir "$work/$name" --script "$work/$name.scn" > "$work/$name.log" 2>&1; then
    echo "$name.png"
  else
    echo "skipped $name: $(tail -n 1 "$work/$name.log")" >&2
    failed=$((failed + 1))
  fi
}

for entry in "${shapes[@]}"; do
  shape=${entry%%:*}
  words=${entry#*:}
  for l in ja:0:Japanese en:1:English; do
    lang=${l%%:*}; rest=${l#*:}; key=${rest%%:*}; device=${rest#*:}
    name=screen_${shape}_title_$lang
    # The house banner, as a player sees it where no ad network is set up.
    printf 'ads backend house\nclock 2026-12-22T09:00:00Z\nseed 7\nscreen %s\nlang %s\nstart\nframes 61\nscreenshot %s\n' \
      "$words" "$device" "$out/$name.png" > "$work/$name.scn"
    run "$name"
    for view in fever window; do
      name=screen_${shape}_${view}_$lang
      {
        printf 'ads backend house\nclock 2026-12-22T09:00:00Z\nseed 7\nscreen %s\nstart main\nset HELP 1\n' "$words"
        printf 'set KEY_LANGUAGE %s\nset KEY_LANGUAGE_SET 1\nset KEY_POINT 23456\n' "$key"
        printf 'set LEVEL_SET0 2\nset LEVEL_SET1 2\nset LEVEL_SET2 2\nset KEY_OBJCURRNT 6\n'
        printf 'set KEY_FISHCURRNT 2\nset KEY_ITEMCURRNT 1\nquit\nstart main\nrun 2\n'
        if [ "$view" = fever ]; then
          printf 'call fever_manager fever_clear\nrun 6.5\n'
        else
          printf 'call UImanager Esa_Wind_OP\nframes 2\n'
        fi
        printf 'screenshot %s\n' "$out/$name.png"
      } > "$work/$name.scn"
      run "$name"
    done
  done
done
exit $((failed > 0))
