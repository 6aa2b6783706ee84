#!/usr/bin/env bash
# Builds the libraries the web version links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype,
# SQLite) from Debian's source packages with emscripten, into a cache folder outside the
# repository. A library already built from the same source version and the same recipe is kept,
# and its unpacked source is not kept once it is built.
#   tools/web/build-deps.sh CACHE_DIR
# Emscripten's own ports download their sources, which a machine without the internet cannot.
set -euo pipefail

cache="${1:?usage: build-deps.sh CACHE_DIR}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
prefix="$cache/prefix"
jobs="${OG_WEB_JOBS:-6}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=progress.sh
source "$here/progress.sh"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EM_NODE_JS="${EM_NODE_JS:-/usr/bin/node}"
mkdir -p "$prefix" "$cache/build" "$cache/logs"

# The source version a library is built from: that of Debian's development package, which is built
# from the same source (so this needs no deb-src entries).
declare -A dev_package=([libsdl2]=libsdl2-dev [freetype]=libfreetype-dev
                        [libsdl2-image]=libsdl2-image-dev [libsdl2-ttf]=libsdl2-ttf-dev
                        [libsdl2-mixer]=libsdl2-mixer-dev [sqlite3]=libsqlite3-dev)
version_of() {
  local v
  v="$(apt-cache show --no-all-versions "${dev_package[$1]}" 2>/dev/null |
       awk -v src="$1" '/^Source:/ && $3 ~ /^\(/ {gsub(/[()]/, "", $3); sv=$3} /^Version:/ {v=$2}
                        END {print (sv != "" ? sv : v)}')"
  [[ -n "$v" ]] || { echo "web: apt knows no package ${dev_package[$1]}" >&2; exit 1; }
  echo "$v"
}

# The recipe of a library: the arguments it is built with and the text of the function that builds
# it. A changed flag rebuilds that library; a changed message or comment here rebuilds nothing.
recipe_of() { printf '%s\n' "$@" | sha256sum | cut -c1-12; }

# Source packages are fetched through a sources list of their own in a temporary folder, made from
# the Debian archive's entries of this machine as deb-src: apt's own sources are left as they were.
apt_dir=""
cleanup() { [[ -z "$apt_dir" ]] || rm -rf "$apt_dir"; }
trap cleanup EXIT
apt_setup() {
  if [[ -z "$apt_dir" ]]; then
    apt_dir="$(mktemp -d "${TMPDIR:-/tmp}/og-apt-src-XXXXXX")"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts"
    local stanza="" line f
    flush() {
      if printf '%s\n' "$stanza" | grep -Eq '^Types:(.* )?deb( |$)' &&
         printf '%s\n' "$stanza" | grep -Eq '^URIs:.*debian'; then
        printf '%s\n\n' "$stanza" | sed -E 's/^Types:.*/Types: deb-src/' >>"$apt_dir/parts/src.sources"
      fi
      stanza=""
    }
    for f in /etc/apt/sources.list.d/*.sources; do
      [[ -f "$f" ]] || continue
      while IFS= read -r line || [[ -n "$line" ]]; do
        if [[ -z "${line// /}" ]]; then flush; else stanza+="${stanza:+$'\n'}$line"; fi
      done <"$f"
      flush
    done
    grep -hE '^deb[[:space:]]+([[][^]]*[]][[:space:]]+)?[^[:space:]]*debian' \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed -E 's/^deb([[:space:]])/deb-src\1/' >"$apt_dir/parts/src.list" || true
    apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
              -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
              -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")
    mkdir -p "$apt_dir/cache/archives/partial"
    with_progress "reading the source package lists" \
      apt-get "${apt_opts[@]}" update -qq >"$cache/logs/apt-src.log" 2>&1 ||
      { echo "web: apt-get update for the source packages failed:" >&2; tail -20 "$cache/logs/apt-src.log" >&2; exit 1; }
  fi
}

# Unpacks a Debian source package into $cache/src/<name>-<version>.
unpack_source() {
  local pkg="$1" version="$2" dir="$cache/src/$1-$2"
  if [[ ! -f "$dir/.unpacked" ]]; then
    rm -rf "$dir" "$cache/src/dl-$pkg"
    mkdir -p "$cache/src/dl-$pkg"
    apt_setup
    (cd "$cache/src/dl-$pkg" &&
       with_progress "fetching the source of $pkg" apt-get "${apt_opts[@]}" source --download-only \
         "$pkg=$version" >"$cache/logs/source-$pkg.log" 2>&1) ||
      { echo "web: apt-get source $pkg=$version failed:" >&2; tail -20 "$cache/logs/source-$pkg.log" >&2; exit 1; }
    dpkg-source --no-check -x "$cache/src/dl-$pkg"/*.dsc "$dir" >/dev/null
    rm -rf "$cache/src/dl-$pkg"
    touch "$dir/.unpacked"
  fi
}

# build NAME PKG CMAKE-ARGS...: configure, build and install one CMake project unless stamped.
build() {
  local name="$1" pkg="$2"
  shift 2
  local version src recipe
  version="$(version_of "$pkg")"
  src="$cache/src/$pkg-$version"
  # Our changes to a library's source, tools/web/patches/PKG/*.patch, are part of its recipe; a
  # library without any keeps the recipe (and the build) it had.
  local patches=() patch_text=() p
  for p in "$here/patches/$pkg"/*.patch; do [[ -f "$p" ]] && patches+=("$p"); done
  [[ "${#patches[@]}" -eq 0 ]] || patch_text+=("$(cat "${patches[@]}")")
  recipe="$(recipe_of "$name" "$pkg" "$@" "$(declare -f build_steps)" "${patch_text[@]}")"
  local stamp="$prefix/.built-$name-$pkg-$version-$recipe"
  [[ -f "$stamp" ]] && return 0
  unpack_source "$pkg" "$version"
  for p in "${patches[@]}"; do
    # A source left from a build that failed may have it already.
    patch -d "$src" -p1 -s -f -R --dry-run <"$p" >/dev/null 2>&1 ||
      patch -d "$src" -p1 -s -f <"$p" ||
      { echo "web: $(basename "$p") does not apply to $pkg $version" >&2; exit 1; }
  done
  echo "web: building $name from $pkg $version (log: $cache/logs/$name.log)"
  local start=$SECONDS
  rm -rf "$cache/build/$name"
  with_progress "building $name" build_steps "$src" "$name" "$@" || {
    echo "web: building $name failed; the end of its log:" >&2
    tail -30 "$cache/logs/$name.log" >&2
    exit 1
  }
  rm -f "$prefix/.built-$name-"*
  touch "$stamp"
  echo "web: $name built in $((SECONDS - start)) s"
}

build_steps() {
  local src="$1" name="$2"
  shift 2
  {
    emcmake cmake -S "$src" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_C_FLAGS="-O2" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" &&
      cmake --build "$cache/build/$name" -j"$jobs" &&
      cmake --install "$cache/build/$name"
  } >"$cache/logs/$name.log" 2>&1
}

# SQLite: the amalgamation is made from the source tree by its own tools (tclsh, a host compiler),
# then compiled once with emcc.
build_sqlite() {
  local version src recipe
  version="$(version_of sqlite3)"
  src="$cache/src/sqlite3-$version"
  recipe="$(recipe_of sqlite "$(declare -f build_sqlite_steps)")"
  local stamp="$prefix/.built-sqlite-sqlite3-$version-$recipe"
  [[ -f "$stamp" ]] && return 0
  unpack_source sqlite3 "$version"
  echo "web: building sqlite from sqlite3 $version (log: $cache/logs/sqlite.log)"
  local start=$SECONDS
  with_progress "building sqlite" build_sqlite_steps "$src" || {
    echo "web: building sqlite failed; the end of its log:" >&2
    tail -30 "$cache/logs/sqlite.log" >&2
    exit 1
  }
  rm -f "$prefix/.built-sqlite-"*
  touch "$stamp"
  echo "web: sqlite built in $((SECONDS - start)) s"
}

build_sqlite_steps() {
  local src="$1" b="$cache/build/sqlite"
  rm -rf "$b" && mkdir -p "$b"
  {
    (cd "$b" && "$src/configure" --disable-tcl --disable-readline >/dev/null && make sqlite3.c) &&
      emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 &&
      emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o" &&
      cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
  } >"$cache/logs/sqlite.log" 2>&1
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

# Everything is built and stamped: the sources and the build trees are not needed again.
rm -rf "$cache/src" "$cache/build"
