#!/usr/bin/env bash
# Builds Otter Glade for the web and serves it on this machine; installs what it needs first.
#   bash tools/web.sh [--port N]   build, then serve at http://127.0.0.1:N/ (8080; Ctrl-C stops)
#   bash tools/web.sh --build      build only (the page in build/web/site, the node runner)
#   bash tools/web.sh --test       build, then the web tests: every scenario under node against the
#                                  desktop runner, a long session of saves, progress carried
#                                  from the desktop to the page's runner and back, and the page in
#                                  headless chromium (title, touch, points, reload)
# The libraries are built from Debian's sources once, into $OTTERGLADE_WEB_CACHE (default
# ${XDG_CACHE_HOME:-~/.cache}/otterglade-web), and reused from there.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"

mode=serve
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --test) mode=test ;;
    --build) mode=build ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument \"$1\" (try --help)" >&2; exit 2 ;;
  esac
  shift
done

cache="${OTTERGLADE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/otterglade-web}"
export OG_WEB_JOBS="${OG_WEB_JOBS:-$(bash tools/jobs.sh)}"
# Debian's emscripten finds its JavaScript modules (acorn) only here.
export NODE_PATH=/usr/share/nodejs
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
started=$SECONDS

# ---- packages --------------------------------------------------------------------------------

# build-essential and tcl: SQLite's source makes its one-file form with host tools.
packages=(emscripten nodejs cmake ninja-build build-essential dpkg-dev tcl python3
          python3-fonttools fonts-motoya-l-maruberi vorbis-tools gzip)
if [ "$mode" = test ]; then
  packages+=(chromium pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
             libsqlite3-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  $sudo apt-get update -qq
  apt_log="$(mktemp)"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
    "${missing[@]}" >"$apt_log" 2>&1 || { tail -30 "$apt_log" >&2; exit 1; }
  rm -f "$apt_log"
fi

# apt-get source needs deb-src entries, which a fresh Debian 12 lacks: the Debian archive's own
# entries are repeated as deb-src (other archives are left out; they may carry no sources).
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  echo "web: adding deb-src entries for Debian's archive"
  list="$(mktemp)"
  stanza=""
  flush() {
    if printf '%s\n' "$stanza" | grep -Eq '^Types:(.* )?deb( |$)' &&
       printf '%s\n' "$stanza" | grep -Eq '^URIs:.*debian'; then
      printf '%s\n\n' "$stanza" | sed -E 's/^Types:.*/Types: deb-src/' >>"$list"
    fi
    stanza=""
  }
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    while IFS= read -r line || [ -n "$line" ]; do
      if [ -z "${line// /}" ]; then flush; else stanza+="${stanza:+$'\n'}$line"; fi
    done <"$f"
    flush
  done
  oneline="$(mktemp)"
  grep -hE '^deb[[:space:]]+([[][^]]*[]][[:space:]]+)?[^[:space:]]*debian' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    sed -E 's/^deb([[:space:]])/deb-src\1/' >"$oneline" || true
  [ -s "$list" ] && $sudo install -m 644 "$list" /etc/apt/sources.list.d/otterglade-src.sources
  [ -s "$oneline" ] && $sudo install -m 644 "$oneline" /etc/apt/sources.list.d/otterglade-src.list
  rm -f "$list" "$oneline"
  $sudo apt-get update -qq
fi

# ---- libraries, font, build --------------------------------------------------------------------

bash tools/web/build-deps.sh "$cache"

build=build/web
mkdir -p "$build"
# Debian's python3, whichever python3 comes first on PATH: fontTools is installed for that one.
/usr/bin/python3 tools/web/subset_font.py /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf \
  "$build/fonts/game.ttf" "$repo"

# The sounds as Ogg Vorbis for the page (a tenth of the WAV download), made again when changed.
mkdir -p "$build/sound"
for wav in assets/sound/*.wav; do
  [ -f "$wav" ] || continue
  ogg="$build/sound/$(basename "${wav%.wav}").ogg"
  [ "$ogg" -nt "$wav" ] || oggenc -Q -q 4 -o "$ogg" "$wav"
done
for ogg in "$build"/sound/*.ogg; do
  [ -f "$ogg" ] || continue
  [ -f "assets/sound/$(basename "${ogg%.ogg}").wav" ] || rm -f "$ogg"
done

prefix="$cache/prefix"
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOG_BUILD_TESTS=OFF \
  -DOG_BUILD_BENCH=OFF -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DOG_WEB_FONT="$repo/$build/fonts/game.ttf" -DOG_WEB_SOUND="$repo/$build/sound" >/dev/null
cmake --build "$build" -j"$OG_WEB_JOBS"

site="$build/site"
rm -rf "$site"
mkdir -p "$site"
cp "$build/otterglade_web.html" "$site/index.html"
cp "$build/otterglade_web.js" "$build/otterglade_web.wasm" "$build/otterglade_web.data" "$site/"
cp assets/icon/otterglade.svg "$site/icon.svg"
total=0
for f in "$site"/*; do total=$((total + $(gzip -9 -c "$f" | wc -c))); done
echo "web: the page is in $site: $(du -cb "$site"/* | tail -1 | cut -f1) bytes, $total gzipped" \
  "(built in $((SECONDS - started)) s)"

case "$mode" in
  build) exit 0 ;;
  serve) exec node tools/web/serve.mjs "$site" "$port" ;;
esac

# ---- tests ---------------------------------------------------------------------------------

desktop=build/web-desktop
cmake -S . -B "$desktop" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOG_BUILD_TESTS=OFF \
  -DOG_BUILD_BENCH=OFF >/dev/null
cmake --build "$desktop" --target otterglade -j"$OG_WEB_JOBS"

export SDL_AUDIODRIVER=dummy
status=0
node tools/web/compare_runners.mjs "$desktop/otterglade" "$build/otterglade.js" \
  tests/scenarios/*.scn || status=1
node tools/web/transfer_roundtrip.mjs "$desktop/otterglade" "$build/otterglade.js" || status=1
node tools/web/chromium_check.mjs "$site" "$desktop/otterglade" || status=1
echo "web: tests took $((SECONDS - started)) s in all"
exit "$status"
