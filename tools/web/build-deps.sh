#!/usr/bin/env bash
# Builds the libraries the web version links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype,
# SQLite) from Debian's source packages with emscripten, into a cache folder outside the
# repository. A library already built from the same source version and the same recipe is kept.
#   tools/web/build-deps.sh CACHE_DIR
# Emscripten's own ports download their sources, which a machine without the internet cannot.
set -euo pipefail

cache="${1:?usage: build-deps.sh CACHE_DIR}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
prefix="$cache/prefix"
jobs="${OG_WEB_JOBS:-6}"
# The recipe itself is part of every stamp: a changed flag rebuilds.
recipe="$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-12)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EM_NODE_JS="${EM_NODE_JS:-/usr/bin/node}"
mkdir -p "$prefix" "$cache/src" "$cache/build" "$cache/logs"

# Unpacks a Debian source package into $cache/src/<name>-<version> and prints that folder.
source_of() {
  local pkg="$1" version dir
  version="$(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -V | tail -1)"
  [[ -n "$version" ]] || { echo "web: no source package $pkg (deb-src missing?)" >&2; exit 1; }
  dir="$cache/src/$pkg-$version"
  if [[ ! -f "$dir/.unpacked" ]]; then
    rm -rf "$dir" "$cache/src/dl-$pkg"
    mkdir -p "$cache/src/dl-$pkg"
    (cd "$cache/src/dl-$pkg" && apt-get source --download-only "$pkg=$version" >/dev/null 2>&1) ||
      { echo "web: apt-get source $pkg=$version failed" >&2; exit 1; }
    dpkg-source --no-check -x "$cache/src/dl-$pkg"/*.dsc "$dir" >/dev/null
    rm -rf "$cache/src/dl-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# build NAME PKG CMAKE-ARGS...: configure, build and install one CMake project unless stamped.
build() {
  local name="$1" pkg="$2"
  shift 2
  local src
  src="$(source_of "$pkg")"
  local stamp="$prefix/.built-$name-$(basename "$src")-$recipe"
  [[ -f "$stamp" ]] && return 0
  echo "web: building $name from $(basename "$src") (log: $cache/logs/$name.log)"
  local start=$SECONDS
  rm -rf "$cache/build/$name"
  {
    emcmake cmake -S "$src" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_C_FLAGS="-O2" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" &&
      cmake --build "$cache/build/$name" -j"$jobs" &&
      cmake --install "$cache/build/$name"
  } >"$cache/logs/$name.log" 2>&1 || {
    echo "web: building $name failed; the end of its log:" >&2
    tail -30 "$cache/logs/$name.log" >&2
    exit 1
  }
  rm -f "$prefix/.built-$name-"*
  touch "$stamp"
  echo "web: $name built in $((SECONDS - start)) s"
}

# SQLite: the amalgamation is made from the source tree by its own tools (tclsh, a host compiler),
# then compiled once with emcc.
build_sqlite() {
  local src
  src="$(source_of sqlite3)"
  local stamp="$prefix/.built-sqlite-$(basename "$src")-$recipe"
  [[ -f "$stamp" ]] && return 0
  echo "web: building sqlite from $(basename "$src") (log: $cache/logs/sqlite.log)"
  local start=$SECONDS b="$cache/build/sqlite"
  rm -rf "$b" && mkdir -p "$b"
  {
    (cd "$b" && "$src/configure" --disable-tcl --disable-readline >/dev/null && make sqlite3.c) &&
      emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 &&
      emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o" &&
      cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
  } >"$cache/logs/sqlite.log" 2>&1 || {
    echo "web: building sqlite failed; the end of its log:" >&2
    tail -30 "$cache/logs/sqlite.log" >&2
    exit 1
  }
  rm -f "$prefix/.built-sqlite-"*
  touch "$stamp"
  echo "web: sqlite built in $((SECONDS - start)) s"
}

mkdir -p "$prefix/lib" "$prefix/include"

# No threads: the page runs without SharedArrayBuffer, so nothing may wait on a thread.
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF -DSDL_TESTS=OFF -DSDL_INSTALL_TESTS=OFF

build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# Pictures are SVG (nanosvg) and PNG (stb_image in, miniz out): no outside image libraries.
build sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# Its installed config asks for libpng even when stb_image and miniz stand in for it.
for f in "$prefix"/lib/cmake/SDL2_image/*.cmake; do
  [[ -f "$f" ]] && sed -i -E 's/^([[:space:]]*)(find_dependency\(PNG|include\(.*PNG)/\1# \2/' "$f"
done

build sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# Sounds are WAV and OGG (stb_vorbis); nothing else is compiled in.
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_CMD=OFF

build_sqlite
