#!/usr/bin/env bash
# Runs the art and sound generators into a scratch folder and compares with the committed assets:
# the generators are the source of every picture and clip they write, and run to the same bytes.
# The music is rendered only where its SoundFont is installed; elsewhere the committed music must
# name the notes file as it stands, so notes changed without a new rendering still show.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
py=${PYTHON:-python3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$py" "$here/tools/make_art.py" --out "$tmp/art" > /dev/null
"$py" "$here/tools/make_sounds.py" "$tmp/sound" > /dev/null
status=0
for dir in art sound; do
  for made in "$tmp/$dir"/*; do
    name=$(basename "$made")
    if ! cmp -s "$made" "$here/assets/$dir/$name"; then
      echo "assets/$dir/$name differs from what its generator writes" >&2
      status=1
    fi
  done
done
music="$here/assets/sound/bgm_glade.ogg"
if [ ! -f "$tmp/sound/bgm_glade.ogg" ]; then
  echo "music not rendered here (no SoundFont): checking that it was made from the notes as they stand"
  for stamp in $("$py" "$here/tools/make_sounds.py" --stamp); do
    if ! grep -aqF "$stamp" "$music"; then
      echo "assets/sound/bgm_glade.ogg was not rendered from the notes as they stand ($stamp)" >&2
      status=1
    fi
  done
fi
[ $status -eq 0 ] && echo "generated art and sound match the committed files"
exit $status
