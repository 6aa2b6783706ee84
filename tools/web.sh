#!/usr/bin/env bash
# Builds Otter Glade for the web and serves it on this machine; installs what it needs first.
#   bash tools/web.sh [--host ADDRESS] [--port N]
#                                  build, then serve at http://ADDRESS:N/ (127.0.0.1:8080; Ctrl-C
#                                  stops); --host 0.0.0.0 serves a phone on the same network
#   bash tools/web.sh --build      build only (the page in build/web/site, the node runner)
#   bash tools/web.sh --test       build, then the web tests: every scenario under node against the
#                                  desktop runner, a long session of saves, progress carried
#                                  from the desktop to the page's runner and back, and the page in
#                                  headless chromium (title, touch, points, reload; offline,
#                                  installable, updates, one writer, storage, phone screens)
# The libraries are built from Debian's sources once, into $OTTERGLADE_WEB_CACHE (default
# ${XDG_CACHE_HOME:-~/.cache}/otterglade-web), and reused from there.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"

mode=serve
port=8080
host=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --test) mode=test ;;
    --build) mode=build ;;
    --port)
      port="${2:-}"
      [[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -le 65535 ] ||
        { echo "web.sh: --port needs a number from 0 to 65535, not \"$port\"" >&2; exit 2; }
      shift ;;
    --host)
      host="${2:-}"
      [ -n "$host" ] || { echo "web.sh: --host needs an address (0.0.0.0 for every network)" >&2; exit 2; }
      shift ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
# shellcheck source=web/progress.sh
source tools/web/progress.sh

# ---- packages --------------------------------------------------------------------------------

# build-essential and tcl: SQLite's source makes its one-file form with host tools.
packages=(emscripten nodejs cmake ninja-build build-essential dpkg-dev tcl python3
          python3-fonttools fonts-motoya-l-maruberi fonts-quicksand vorbis-tools gzip librsvg2-bin patch)
if [ "$mode" = test ]; then
  packages+=(chromium pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
             libsqlite3-dev)
fi
# npm comes with some builds of node; Debian's own node needs Debian's npm.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  $sudo apt-get update -qq
  apt_log="$(mktemp)"
  with_progress "installing packages" env DEBIAN_FRONTEND=noninteractive $sudo apt-get install \
    -y -q --no-install-recommends "${missing[@]}" >"$apt_log" 2>&1 || { tail -30 "$apt_log" >&2; exit 1; }
  rm -f "$apt_log"
fi

# Source packages are fetched through a temporary sources list (tools/web/build-deps.sh); the
# deb-src entries an earlier version of this script added for good are taken out again.
for f in /etc/apt/sources.list.d/otterglade-src.sources /etc/apt/sources.list.d/otterglade-src.list; do
  if [ -f "$f" ]; then
    echo "web: removing $f (no longer needed)"
    $sudo rm -f "$f"
  fi
done

# ---- libraries, font, build --------------------------------------------------------------------

bash tools/web/build-deps.sh "$cache"

build=build/web
mkdir -p "$build"
# Debian's python3, whichever python3 comes first on PATH: fontTools is installed for that one.
with_progress "cutting the font to the game's characters" /usr/bin/python3 tools/web/subset_font.py \
  /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf "$build/fonts/game.ttf" "$repo"
with_progress "cutting the Latin font to the game's characters" /usr/bin/python3 \
  tools/web/subset_font.py /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf \
  "$build/fonts/latin.ttf" "$repo"

# The sounds as Ogg Vorbis for the page (a tenth of the WAV download), made again when changed.
mkdir -p "$build/sound"
encode_sounds() {
  local wav ogg
  for wav in assets/sound/*.wav; do
    [ -f "$wav" ] || continue
    ogg="$build/sound/$(basename "${wav%.wav}").ogg"
    [ "$ogg" -nt "$wav" ] || oggenc -Q -q 4 -o "$ogg" "$wav"
  done
}
with_progress "encoding the sounds as Ogg Vorbis" encode_sounds
for ogg in "$build"/sound/*.ogg; do
  [ -f "$ogg" ] || continue
  [ -f "assets/sound/$(basename "${ogg%.ogg}").wav" ] || rm -f "$ogg"
done

# Ninja's own lines carry the time the build has taken so far.
export NINJA_STATUS="[%f/%t, %e s] "
prefix="$cache/prefix"
# CMake keeps the libraries it found: a build folder set up with another cache would go on
# linking that cache's.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^SDL2_DIR:PATH=$prefix/" "$build/CMakeCache.txt"; then
  rm -f "$build/CMakeCache.txt"
fi
with_progress "configuring the web build" emcmake cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DOG_BUILD_TESTS=OFF -DOG_BUILD_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DOG_WEB_FONT="$repo/$build/fonts/game.ttf" -DOG_WEB_LATIN_FONT="$repo/$build/fonts/latin.ttf" \
  -DOG_WEB_SOUND="$repo/$build/sound" >/dev/null
cmake --build "$build" -j"$OG_WEB_JOBS"

# Workbox, from the lock file, into the build folder; installed again only when the lock changes.
export OG_WEB_TOOLS="$repo/$build/tools"
if ! cmp -s tools/web/package-lock.json "$OG_WEB_TOOLS/package-lock.json" 2>/dev/null ||
   [ ! -d "$OG_WEB_TOOLS/node_modules/workbox-build" ]; then
  rm -rf "$OG_WEB_TOOLS"
  mkdir -p "$OG_WEB_TOOLS"
  cp tools/web/package.json tools/web/package-lock.json "$OG_WEB_TOOLS/"
  npm_log="$OG_WEB_TOOLS/npm.log"
  (cd "$OG_WEB_TOOLS" &&
     with_progress "installing workbox-build (npm ci)" npm ci --no-audit --no-fund \
       --cache "$cache/npm" >"$npm_log" 2>&1) ||
    { echo "web: npm ci failed; the end of its log:" >&2; tail -20 "$npm_log" >&2; rm -rf "$OG_WEB_TOOLS"; exit 1; }
fi

site="$build/site"
rm -rf "$site"
mkdir -p "$site"
cp "$build/otterglade_web.html" "$site/index.html"
cp "$build/otterglade_web.js" "$build/otterglade_web.wasm" "$build/otterglade_web.data" "$site/"
cp assets/icon/otterglade.svg "$site/icon.svg"
cp tools/web/manifest.webmanifest "$site/"
rsvg-convert -w 192 -h 192 assets/icon/otterglade.svg -o "$site/icon-192.png"
rsvg-convert -w 512 -h 512 assets/icon/otterglade.svg -o "$site/icon-512.png"
/usr/bin/python3 tools/web/maskable_icon.py assets/icon/otterglade.svg "$build/icon-maskable.svg"
rsvg-convert -w 512 -h 512 "$build/icon-maskable.svg" -o "$site/icon-maskable-512.png"
with_progress "writing the service worker" node tools/web/service_worker.mjs "$site"
with_progress "compressing the page" node tools/web/compress.mjs "$site"
echo "web: the page is in $site (built in $((SECONDS - started)) s)"

case "$mode" in
  build) exit 0 ;;
  serve) exec node tools/web/serve.mjs "$site" "$port" "$host" ;;
esac

# ---- tests ---------------------------------------------------------------------------------

desktop=build/web-desktop
with_progress "configuring the desktop runner" cmake -S . -B "$desktop" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOG_BUILD_TESTS=OFF -DOG_BUILD_BENCH=OFF >/dev/null
cmake --build "$desktop" --target otterglade -j"$OG_WEB_JOBS"

export SDL_AUDIODRIVER=dummy
status=0
node tools/web/compare_runners.mjs "$desktop/otterglade" "$build/otterglade.js" \
  tests/scenarios/*.scn || status=1
node tools/web/transfer_roundtrip.mjs "$desktop/otterglade" "$build/otterglade.js" || status=1
node tools/web/chromium_check.mjs "$site" "$desktop/otterglade" || status=1
node tools/web/phone_check.mjs "$site" || status=1
echo "web: tests took $((SECONDS - started)) s in all"
exit "$status"
